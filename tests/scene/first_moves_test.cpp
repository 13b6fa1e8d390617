// A first look at a game: the opening throws of a local game, end to end.
#include "game_fixture.h"

namespace vorandel {
namespace {

using FirstMovesTest = GameFixture;

TEST_F(FirstMovesTest, AFiveBringsATokenOutAndTheOtherDieWalksIt) {
  Start(4);
  EXPECT_EQ(Turn(), 0);
  EXPECT_EQ(GetLog().Count("TURN CHEANG"), 1);
  Throw(5, 3);
  // Out at once onto the start cell; the 3 walks it 0.1 s later, three steps of 0.15 s.
  EXPECT_EQ(Token(0, 0).tokenLocalIndex, 0);
  EXPECT_EQ(Store(), (std::vector<int>{3}));
  Settle();
  EXPECT_EQ(Token(0, 0).tokenLocalIndex, 3);
  EXPECT_EQ(Token(0, 0).tokenGlobalIndex, 3);
  EXPECT_EQ(Turn(), 1);
  ExpectInvariants();
}

}  // namespace
}  // namespace vorandel
