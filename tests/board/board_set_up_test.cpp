// Laying out a new game: the tiles, the seats with their paths, nests, colours and names, the
// tokens in the nests, and the board's turn for the chosen colour.
#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "../scene/game_fixture.h"

namespace vorandel {
namespace {

// The accessors reach the laid-out scene through the `BoardSetUP` singleton on each call, so they
// can be used only while that instance exists.
class BoardSetUpTest : public GameFixture {
 protected:
  BoardSetUP& Layout() { return *BoardSetUP::instance; }
  // Takes a seat, not a player index: with two players, player 1 sits at seat 2, so that name
  // comes from field 2.
  InputField& NameField(int seat) {
    return *Layout().playerNameListInPutFilds[static_cast<size_t>(seat)];
  }
  // Takes a player index and reads the text drawn on the board, which is separate from the
  // `playerName` string and can differ from it.
  std::string ProfileText(int p) {
    return Player(p).myProfile->Find("Text")->GetComponent<TextMesh>()->GetText();
  }
  // The colour sprite sits on the token's picture object, not on the token object that
  // `TokenObject` gives.
  const Sprite& TokenSprite(int p, int t) {
    return Picture(p, t).GetComponent<SpriteRenderer>()->GetSprite();
  }
};

// Two kinds of index meet here: `seats` and `tokenColours` go by player, `diceColours` by seat. In
// the cases below a seat's colour is (colour + seat) % 4, so with colour 3 the player at seat 2
// has (3 + 2) % 4 = 1.
struct SeatingCase {
  int players;
  int colour;
  std::vector<int> seats;          // seat of each player index
  std::vector<int> tokenColours;   // colour of each player index's tokens
  std::array<int, 4> diceColours;  // dice background of seats 0-3
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the same namespace as the struct.
void PrintTo(const SeatingCase& c, std::ostream* os) {
  *os << c.players << " players, colour " << c.colour;
}

class BoardSeatingTest : public BoardSetUpTest,
                         public ::testing::WithParamInterface<SeatingCase> {};

TEST_P(BoardSeatingTest, SeatsPathsNestsColoursAndTokens) {
  const SeatingCase& c = GetParam();
  Start(c.players, PlayerModeSelection::local, c.colour);
  BoardSetUP& setUp = Layout();

  EXPECT_EQ(setUp.playerTokenColorValue, c.colour);  // the seating works on a copy
  // A quarter turn for each colour step: colour 3 gives -270, not +90. Colour 0 gives -0, which
  // compares equal to 0.
  EXPECT_EQ(setUp.Board->LocalRotation(), -90.f * static_cast<float>(c.colour));
  // Dice backgrounds are checked for all four seats, empty ones too, since the colours go round
  // the whole board whatever the number of players.
  for (size_t s = 0; s < 4; ++s)
    EXPECT_TRUE(setUp.playerDiceBgSpriteRenderer[s]->GetSprite() ==
                setUp.diceBgSprites[static_cast<size_t>(c.diceColours[s])])
        << "dice background of seat " << s;

  // An assertion rather than an expectation, because the loop below looks up every player index
  // under this count.
  ASSERT_EQ(Game().SeatedCount(), c.players);
  std::array<bool, 4> seated{};
  for (int p = 0; p < c.players; ++p) {
    const int s = c.seats[static_cast<size_t>(p)];
    seated[static_cast<size_t>(s)] = true;
    SCOPED_TRACE("player " + std::to_string(p) + " at seat " + std::to_string(s));
    // Both lists must point at the same object: `playPlayerOnBoard` goes by player and `allPlayer`
    // by seat, so with two players entry 1 of the first is entry 2 of the second.
    EXPECT_EQ(Game().playPlayerOnBoard[static_cast<size_t>(p)],
              Game().allPlayer[static_cast<size_t>(s)]);
    PlayerController& player = Player(p);
    EXPECT_EQ(player.playerId, p);
    // Addresses are compared here and for the nest and home spread below, so a player holding a
    // copy of the right values would fail.
    EXPECT_EQ(player.myGlobalPath, &GlobalPositions::PathOfSeat(s));
    EXPECT_EQ(player.playerTokenNestPosition,
              &GlobalPositions::playerNestPosition[static_cast<size_t>(s)]);
    EXPECT_EQ(player.playerTokenLastPosition,
              &GlobalPositions::TogetherAdjustmentPosition[static_cast<size_t>(s)]);
    EXPECT_FALSE(player.isWin);
    ASSERT_EQ(player.playerTokenList.size(), 4u);
    // The seat's parent must hold exactly these four tokens; a leftover from an earlier layout
    // would show up as a fifth child.
    EXPECT_EQ(setUp.playerTokenParentTransform[static_cast<size_t>(s)]->ChildCount(), 4);
    for (int t = 0; t < 4; ++t) {
      GameObject& token = TokenObject(p, t);
      const Vector2 nest =
          GlobalPositions::playerNestPosition[static_cast<size_t>(s)][static_cast<size_t>(t)];
      EXPECT_EQ(token.Name(), "Token_" + std::to_string(t));
      EXPECT_EQ(token.Parent(), setUp.playerTokenParentTransform[static_cast<size_t>(s)]);
      EXPECT_TRUE(token.LocalPosition() == (Vector3{nest.x, nest.y, 0})) << "token " << t;
      EXPECT_EQ(Picture(p, t).Name(), "Token_Sprites");
      EXPECT_EQ(Picture(p, t).LocalScale().x, 0.46f) << "token " << t;
      EXPECT_EQ(Picture(p, t).LocalScale().y, 0.46f) << "token " << t;
      TokenController& controller = Token(p, t);
      EXPECT_EQ(controller.tokenId, t);
      EXPECT_EQ(controller.myPlayerId, p);
      // A token in its nest has -1 for both indices, because 0 is already a real place: local 0 is
      // the first cell of the path.
      EXPECT_EQ(controller.tokenLocalIndex, -1);
      EXPECT_EQ(controller.tokenGlobalIndex, -1);
      EXPECT_TRUE(
          TokenSprite(p, t) ==
          setUp.tokenColorTypeSprites[static_cast<size_t>(c.tokenColours[static_cast<size_t>(p)])])
          << "token " << t;
    }
  }
  // Seats nobody took must be switched off and hold no tokens. With two players those are seats 1
  // and 3.
  for (size_t s = 0; s < 4; ++s) {
    EXPECT_EQ(Game().allPlayer[s]->ActiveSelf(), seated[s]) << "seat " << s;
    if (!seated[s]) {
      EXPECT_EQ(setUp.playerTokenParentTransform[s]->ChildCount(), 0) << "seat " << s;
    }
  }
  EXPECT_EQ(Turn(), 0);
  // The text is matched exactly as the game logs it, spelling included. One entry means that
  // starting a game announces a single turn.
  EXPECT_EQ(GetLog().Count("TURN CHEANG"), 1);
  ExpectInvariants();
}

INSTANTIATE_TEST_SUITE_P(
    Seating, BoardSeatingTest,
    ::testing::Values(
        SeatingCase{2, 0, {0, 2}, {0, 2}, {0, 1, 2, 3}},
        // Seat 2 is player index 1 and follows path Three; its tokens take the colour of its seat.
        SeatingCase{2, 3, {0, 2}, {3, 1}, {3, 0, 1, 2}},
        SeatingCase{3, 2, {0, 1, 2}, {2, 3, 0}, {2, 3, 0, 1}},
        SeatingCase{4, 0, {0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 2, 3}},
        SeatingCase{4, 3, {0, 1, 2, 3}, {3, 0, 1, 2}, {3, 0, 1, 2}}),
    [](const ::testing::TestParamInfo<SeatingCase>& info) {
      // Builds names such as `2PlayersColour3`. GoogleTest needs them unique, so a second case
      // with the same player count and colour would need something more in its name.
      return std::to_string(info.param.players) + "PlayersColour" +
             std::to_string(info.param.colour);
    });

// `typed` goes by seat and `names` by player, and the length of `names` is also the number of
// players expected. An empty typed string means that the placeholder should become the name.
struct NamesCase {
  // Used as the test's name, so it may hold only letters, digits and underscores, and must differ
  // from the other labels.
  const char* label;
  PlayerModeSelection mode;
  int players;
  std::array<const char*, 4> typed;  // per seat
  std::vector<std::string> names;    // per player index
};

void PrintTo(const NamesCase& c, std::ostream* os) { *os << c.label; }

class BoardNamesTest : public BoardSetUpTest, public ::testing::WithParamInterface<NamesCase> {};

TEST_P(BoardNamesTest, TypedNameOrPlaceholder) {
  const NamesCase& c = GetParam();
  StartNamed(c.players, c.mode, c.typed);
  // Stops here on a wrong count, since the loop would otherwise read past the end of `names`.
  ASSERT_EQ(Game().SeatedCount(), static_cast<int>(c.names.size()));
  for (int p = 0; p < Game().SeatedCount(); ++p) {
    EXPECT_EQ(Player(p).playerName, c.names[static_cast<size_t>(p)]) << "player " << p;
    EXPECT_EQ(ProfileText(p), c.names[static_cast<size_t>(p)]) << "player " << p;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, BoardNamesTest,
    ::testing::Values(NamesCase{"LocalFour",
                                PlayerModeSelection::local,
                                4,
                                {"", "Mara", "", "Jo Ann"},
                                {"Player 1", "Mara", "Player 3", "Jo Ann"}},
                      // Two local players sit at seats 0 and 2 and read those seats' fields.
                      NamesCase{"LocalTwo",
                                PlayerModeSelection::local,
                                2,
                                {"", "Unused", "Ana", ""},
                                {"Player 1", "Ana"}},
                      NamesCase{"ComputerFour",
                                PlayerModeSelection::cpu,
                                4,
                                {"", "", "", ""},
                                {"Player", "Computer 1", "Computer 2", "Computer 3"}},
                      NamesCase{"ComputerTwoTyped",
                                PlayerModeSelection::cpu,
                                2,
                                {"Kim", "", "Robo", ""},
                                {"Kim", "Robo"}}),
    [](const ::testing::TestParamInfo<NamesCase>& info) { return std::string(info.param.label); });

// The set-up names the computer's seat itself, whatever placeholder the field was left with.
TEST_F(BoardSetUpTest, TwoSeatComputerIsNamedComputerWhateverThePlaceholderSaid) {
  // Seat 2 is left with "Player 3", so the expected "Computer" can only come from the set-up
  // replacing it.
  for (int s = 0; s < 4; ++s) NameField(s).placeholder->SetText("Player " + std::to_string(s + 1));
  // Mode and player count are written directly, and before `BoardRotate`, instead of going through
  // `Start`.
  UiManager::instance->myMode = PlayerModeSelection::cpu;
  BoardSetUP::instance->playerSize = 2;
  Layout().BoardRotate();
  engine->Step();
  // The person's seat still takes its placeholder as the name; only the computer's is replaced.
  EXPECT_EQ(Player(0).playerName, "Player 1");
  EXPECT_EQ(Player(1).playerName, "Computer");
  EXPECT_EQ(ProfileText(1), "Computer");
  EXPECT_EQ(NameField(2).placeholder->GetText(), "Computer");
}

TEST_F(BoardSetUpTest, HundredHiddenTilesOnTheirCells) {
  BoardSetUP& setUp = Layout();
  GameObject& tiles = *setUp.tilesParent;
  EXPECT_EQ(&tiles, Game().tilesWallHighLighter);
  // Run before the first game and again after two have started. `ASSERT_EQ` needs a function
  // returning void, and a failure leaves only the lambda, not the test.
  auto check = [&] {
    ASSERT_EQ(tiles.ChildCount(), 100);
    for (int k = 0; k < 100; ++k) {
      // Child order is part of the contract: child k must be the tile of cell k.
      GameObject& tile = *tiles.GetChild(k);
      const Vector2 p = GlobalPositions::globalPositionsList[static_cast<size_t>(k)];
      EXPECT_FALSE(tile.ActiveSelf()) << "tile " << k;
      EXPECT_TRUE(tile.LocalPosition() == (Vector3{p.x, p.y, 0})) << "tile " << k;
      // With no rotation on the tile, its direction has to come from the sprite's size alone.
      EXPECT_EQ(tile.LocalRotation(), 0.f) << "tile " << k;
      const Vector2 size = tile.GetComponent<SpriteRenderer>()->GetSprite().size;
      // A row tile lies along a horizontal arm: narrow in x; a column tile the other way.
      const Vector2 expected = GlobalPositions::isRowOrColumn[static_cast<size_t>(k)]
                                   ? Vector2{0.54f, 0.27f}
                                   : Vector2{0.27f, 0.54f};
      EXPECT_TRUE(size == expected) << "tile " << k;
    }
  };
  check();
  // Cells 3 and 4 lie on either side of a corner, where the direction changes. Their sizes are
  // written out so that this check does not lean on the `isRowOrColumn` table.
  const Vector2 row = tiles.GetChild(3)->GetComponent<SpriteRenderer>()->GetSprite().size;
  const Vector2 column = tiles.GetChild(4)->GetComponent<SpriteRenderer>()->GetSprite().size;
  EXPECT_TRUE(row == (Vector2{0.27f, 0.54f}));
  EXPECT_TRUE(column == (Vector2{0.54f, 0.27f}));

  // Built once for the run: games come and go, the tiles stay.
  Start(4);
  LeaveToMenu();
  Start(2);
  // A second build that added its tiles to the first would fail the count of 100, and a tile left
  // lit by a game would fail the hidden check.
  check();
}

TEST_F(BoardSetUpTest, BoardTurnsForTheColourAndLeavingTurnsItBack) {
  GameObject& board = *Layout().Board;
  Start(4, PlayerModeSelection::local, 2);
  EXPECT_EQ(board.LocalRotation(), -180.f);
  LeaveToMenu();
  EXPECT_EQ(board.LocalRotation(), 0.f);
  Start(2, PlayerModeSelection::cpu, 1);
  // Turned from 0 again, so one step gives -90; without the reset on leaving it would have been
  // -180 - 90 = -270.
  EXPECT_EQ(board.LocalRotation(), -90.f);
  EXPECT_EQ(Turn(), 0);

  // The rules reset alone leaves the board as it is, and the next game turns it further: only
  // leaving the way the menus do makes the next game come out right.
  Game().GameReset();
  EXPECT_EQ(board.LocalRotation(), -90.f);
  Start(2, PlayerModeSelection::local, 3);
  // The turn is added to the angle already there and is not wrapped: -90 - 3 * 90 = -360, which
  // looks like 0 on screen but is a different value.
  EXPECT_EQ(board.LocalRotation(), -360.f);
  LeaveToMenu();
  // Leaving sets the angle to 0 itself rather than undoing the last turn, which would have given
  // -360 + 270 = -90.
  EXPECT_EQ(board.LocalRotation(), 0.f);
  Start(3, PlayerModeSelection::local, 0);
  EXPECT_EQ(board.LocalRotation(), 0.f);
}

}  // namespace
}  // namespace vorandel
