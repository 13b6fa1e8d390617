/*
 * Checks the scene's object tree, the lifecycle of its components and the services kept beside it,
 * by driving an engine and looking at what it leaves behind. The usual path is to build a tree
 * inside a lambda, keep pointers to the objects of interest, step frames, act, then compare the
 * results with the log or with the fixture's list of "Name:Event" strings. That list and the log
 * both accumulate, so they are cleared just before the part that is to be judged. Later steps in a
 * test depend on the state the earlier ones left. The last test needs its own configuration and
 * creates its engines without the fixture.
 */
#include "platform/scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine_fixture.h"
#include "platform/assets.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace vorandel {
namespace {

using ::testing::ElementsAre;

class SceneTest : public EngineFixture {};

// ---- The tree ----------------------------------------------------------------------------

TEST_F(SceneTest, FindWalksSlashPathsAndLogsMissingOnes) {
  GameObject* cell = nullptr;
  engine->Build([&](Scene& s) {
    GameObject& row = s.Root().AddChild("Board").AddChild("Row");
    row.AddChild("Other");
    cell = &row.AddChild("Cell");
  });
  Scene& scene = GetScene();
  EXPECT_EQ(scene.Find("Board/Row/Cell"), cell);
  // A lookup on an object is relative to that object, so the path leaves "Board" out here, while
  // Path() gives the names from below the root.
  EXPECT_EQ(scene.Find("Board")->Find("Row/Cell"), cell);
  EXPECT_EQ(cell->Path(), "Board/Row/Cell");

  // Misses at the first name, in the middle and below a leaf. "Row/Cell" does exist under Board,
  // so it shows that a path has to begin directly under the object asked and is not searched for
  // deeper down.
  for (const char* missing : {"Nope", "Board/Nope/Cell", "Board/Row/Cell/Deeper", "Row/Cell"}) {
    // Without this, a line from the round before could satisfy the check: "Board/Nope/Cell"
    // already contains "Nope".
    GetLog().Clear();
    EXPECT_EQ(scene.Find(missing), nullptr) << missing;
    EXPECT_TRUE(GetLog().Contains(missing)) << missing;
  }
  // The last miss of the loop is still in the log and would spoil the check for an empty one.
  GetLog().Clear();
  EXPECT_EQ(scene.Root().FindQuiet("Board/Nope"), nullptr);
  EXPECT_TRUE(GetLog().Lines().empty());
}

TEST_F(SceneTest, GetChildOutOfRangeIsLoggedAndNull) {
  GameObject* board = nullptr;
  engine->Build([&](Scene& s) {
    board = &s.Root().AddChild("Board");
    board->AddChild("A");
    board->AddChild("B");
  });
  EXPECT_EQ(board->GetChild(1)->Name(), "B");
  // With two children the valid indexes are 0 and 1, so -1 and 2 are the nearest misses on either
  // side.
  for (int index : {-1, 2, 1000}) {
    GetLog().Clear();
    EXPECT_EQ(board->GetChild(index), nullptr) << index;
    EXPECT_TRUE(GetLog().Contains("GetChild(" + std::to_string(index) + ")")) << index;
  }
}

TEST_F(SceneTest, RequireGivesTheObjectOrThrowsNamingThePathAndTheObjectAsked) {
  GameObject* row = nullptr;
  engine->Build([&](Scene& s) { row = &s.Root().AddChild("Board").AddChild("Row"); });
  row->AddChild("Cell");
  GameObject& board = GetScene().Root().Require("Board");
  EXPECT_EQ(&board.Require("Row/Cell"), row->GetChild(0));
  EXPECT_EQ(&row->RequireChild(0), row->GetChild(0));

  // The two lookups word their failures differently: Require repeats the path as asked and names
  // the object asked, RequireChild gives the index and the child count. An empty path is a miss
  // too and does not stand for Board itself.
  const struct {
    std::function<void()> lookup;
    std::string message;
  } cases[] = {
      {[&] { board.Require("Row/Nope"); }, "Require: no object 'Row/Nope' under 'Board'"},
      {[&] { board.Require(""); }, "Require: no object '' under 'Board'"},
      {[&] { row->RequireChild(1); }, "GetChild(1) on 'Board/Row', which has 1 children"},
      {[&] { row->RequireChild(-1); }, "GetChild(-1) on 'Board/Row', which has 1 children"},
  };
  for (const auto& c : cases) {
    GetLog().Clear();
    try {
      c.lookup();
      // Reached only when the lookup returned normally. It records the failure without leaving the
      // loop, so the other cases still run.
      ADD_FAILURE() << "no throw for " << c.message;
    } catch (const std::logic_error& e) {
      // The expected side is a std::string, so this compares the text and not two pointers.
      EXPECT_EQ(e.what(), c.message);
    }
    // Exactly one: the failure has to be logged as well as thrown, but not logged twice on its way
    // through the lookup.
    EXPECT_EQ(GetLog().Count(c.message), 1) << c.message;
  }
}

TEST_F(SceneTest, SetParentRefusesACycleAndLogsWhereAndWhy) {
  GameObject *board = nullptr, *cell = nullptr;
  engine->Build([&](Scene& s) {
    board = &s.Root().AddChild("Board");
    cell = &board->AddChild("Row").AddChild("Cell");
  });
  // The three ways to close a loop: an object under itself, under a descendant two levels down,
  // and the root under one of its own children. The root has an empty path, so the message shows
  // it as "(root)".
  const struct {
    GameObject* moved;
    GameObject* under;
    std::string reason;
  } cases[] = {
      {board, board, "SetParent('Board') on 'Board' refused: an object cannot be its own parent"},
      {board, cell,
       "SetParent('Board/Row/Cell') on 'Board' refused: the new parent lies in its own subtree"},
      {&GetScene().Root(), board,
       "SetParent('Board') on '(root)' refused: the new parent lies in its own subtree"},
  };
  for (const auto& c : cases) {
    GetLog().Clear();
    c.moved->SetParent(*c.under);
    // An ASSERT, because the lines below read Lines()[0], which must exist.
    ASSERT_EQ(GetLog().Lines().size(), 1u) << c.reason;
    // The regex has to match the whole line, hence the ".*" at its end. It pins the source file
    // that logged but leaves its line number free, so edits there do not break the test.
    EXPECT_THAT(GetLog().Lines()[0], ::testing::MatchesRegex("game_object\\.cpp:[0-9]+: .*"))
        << c.reason;
    EXPECT_THAT(GetLog().Lines()[0], ::testing::EndsWith(c.reason));
  }
  EXPECT_EQ(GetScene().Find("Board/Row/Cell"), cell) << "the tree changed";
  EXPECT_EQ(board->Parent(), &GetScene().Root());
}

TEST_F(SceneTest, FindWithTagSkipsHiddenObjects) {
  GameObject *hidden = nullptr, *underHidden = nullptr, *shown = nullptr, *shownParent = nullptr;
  engine->Build([&](Scene& s) {
    hidden = &s.Root().AddChild("Hidden");
    hidden->SetTag("Piece");
    hidden->SetActive(false);
    GameObject& closed = s.Root().AddChild("Closed");
    closed.SetActive(false);
    // Active in itself and hidden only through its parent, unlike the object above, which is
    // switched off directly.
    underHidden = &closed.AddChild("Inside");
    underHidden->SetTag("Piece");
    shownParent = &s.Root().AddChild("Open");
    shown = &shownParent->AddChild("Inside");
    shown->SetTag("Piece");
  });
  Scene& scene = GetScene();
  // Two hidden objects with the same tag were added earlier, so a search that ignored visibility
  // would come to one of them first.
  EXPECT_EQ(scene.FindWithTag("Piece"), shown);
  EXPECT_EQ(scene.FindWithTag("Dice"), nullptr);
  shownParent->SetActive(false);
  EXPECT_EQ(scene.FindWithTag("Piece"), nullptr);
  hidden->SetActive(true);
  EXPECT_EQ(scene.FindWithTag("Piece"), hidden);
}

TEST_F(SceneTest, ActiveInHierarchyFollowsEveryParent) {
  GameObject *top = nullptr, *middle = nullptr, *leaf = nullptr;
  engine->Build([&](Scene& s) {
    top = &s.Root().AddChild("Top");
    middle = &top->AddChild("Middle");
    leaf = &middle->AddChild("Leaf");
  });
  EXPECT_TRUE(leaf->ActiveInHierarchy());
  top->SetActive(false);
  EXPECT_TRUE(leaf->ActiveSelf());
  EXPECT_FALSE(leaf->ActiveInHierarchy());
  EXPECT_FALSE(middle->ActiveInHierarchy());
  // Middle is now off by its own flag. Showing Top again must not reset that flag, so Leaf stays
  // hidden until Middle itself is switched on.
  middle->SetActive(false);
  top->SetActive(true);
  EXPECT_FALSE(leaf->ActiveInHierarchy());
  middle->SetActive(true);
  EXPECT_TRUE(leaf->ActiveInHierarchy());
}

TEST_F(SceneTest, SetParentMovesTheSubtreeAndKeepsLocalValues) {
  GameObject *piece = nullptr, *home = nullptr, *hiddenBox = nullptr;
  Recorder* rec = nullptr;
  engine->Build([&](Scene& s) {
    piece = &s.Root().AddChild("Start").AddChild("Piece");
    piece->AddChild("Shadow");
    piece->SetLocalPosition({1, 2, 3});
    piece->SetLocalRotation(30);
    rec = &piece->AddComponent<Recorder>(events);
    home = &s.Root().AddChild("Home");
    home->AddChild("First");
    hiddenBox = &s.Root().AddChild("Box");
    hiddenBox->SetActive(false);
  });
  engine->Step();

  piece->SetParent(*home);
  EXPECT_EQ(piece->Parent(), home);
  // Home already has "First" at index 0, so a moved object goes to the end of its new parent's
  // children.
  EXPECT_EQ(piece->SiblingIndex(), 1);
  EXPECT_EQ(GetScene().Root().FindQuiet("Start/Piece"), nullptr);
  EXPECT_EQ(GetScene().Find("Home/Piece/Shadow"), piece->GetChild(0));
  EXPECT_EQ(piece->LocalPosition(), (Vector3{1, 2, 3}));
  EXPECT_EQ(piece->LocalRotation(), 30);

  // Never under its own subtree.
  home->SetParent(*piece->GetChild(0));
  EXPECT_EQ(home->Parent(), &GetScene().Root());

  // Under a hidden parent the piece is hidden with its subtree, and stops updating.
  piece->SetParent(*hiddenBox);
  EXPECT_FALSE(piece->ActiveInHierarchy());
  EXPECT_FALSE(piece->GetChild(0)->ActiveInHierarchy());
  // Exactly one also shows that the earlier move, from one shown parent to another, raised no
  // OnDisable.
  EXPECT_EQ(CountOf("Piece:OnDisable"), 1);
  // Taken after the hiding, so that the three frames below would show up as three more updates if
  // the piece were still visited.
  const int updates = rec->updates;
  Frames(3, 0.1);
  EXPECT_EQ(rec->updates, updates);

  piece->SetParent(*home);
  EXPECT_TRUE(piece->GetChild(0)->ActiveInHierarchy());
  // One from the build and one from being shown again; the move between shown parents added none.
  EXPECT_EQ(CountOf("Piece:OnEnable"), 2);
  Frames(1, 0.1);
  EXPECT_EQ(rec->updates, updates + 1);
}

// ---- Lifecycle ---------------------------------------------------------------------------

TEST_F(SceneTest, AwakeRunsAtFinishBuildInBuildOrderAndForHiddenObjectsWhenFirstShown) {
  GameObject* hidden = nullptr;
  engine->Build([&](Scene& s) {
    AddRecorded(AddRecorded(s.Root(), "A").Object(), "A1");
    AddRecorded(s.Root(), "B");
    hidden = &AddRecorded(s.Root(), "Hidden").Object();
    // Hidden after its component was added but before the build ends. Awake is decided at the end
    // of the build, so this is early enough to hold it back for the whole subtree.
    hidden->SetActive(false);
    AddRecorded(*hidden, "UnderHidden");
    AddRecorded(s.Root(), "C");
    EXPECT_TRUE(events.empty()) << "Awake ran during the build";
  });
  EXPECT_THAT(Only("Awake"), ElementsAre("A", "A1", "B", "C"));

  events.clear();
  hidden->SetActive(true);
  EXPECT_THAT(Only("Awake"), ElementsAre("Hidden", "UnderHidden"));
  hidden->SetActive(false);
  hidden->SetActive(true);
  // The list was cleared before the first showing, so these counts cover two showings: Awake
  // belongs to the first alone, OnEnable to both.
  EXPECT_EQ(CountOf("Hidden:Awake"), 1);
  EXPECT_EQ(CountOf("Hidden:OnEnable"), 2);
}

TEST_F(SceneTest, InstantiateAfterTheBuildAwakensAtOnce) {
  engine->Build([&](Scene& s) { s.Root().AddChild("Board"); });
  // A value the check below cannot accept, so the test also fails if the template is never called.
  size_t eventsInsideTemplate = 99;
  Template piece = [&](GameObject& parent) -> GameObject& {
    Recorder& root = AddRecorded(parent, "Piece");
    AddRecorded(root.Object(), "Shadow");
    eventsInsideTemplate = events.size();
    return root.Object();
  };
  GameObject& made = GetScene().Instantiate(piece, *GetScene().Find("Board"), {2, 3, 0});
  EXPECT_EQ(eventsInsideTemplate, 0u) << "Awake ran before the template finished";
  // No frame has run since Instantiate, so the Awakes came from the call itself, parent before
  // child.
  EXPECT_THAT(Only("Awake"), ElementsAre("Piece", "Shadow"));
  EXPECT_EQ(made.LocalPosition(), (Vector3{2, 3, 0}));
  EXPECT_EQ(made.Path(), "Board/Piece");
}

TEST_F(SceneTest, StartRunsOnceBeforeTheFirstUpdateAndUpdateOnlyWhileShownAndEnabled) {
  Recorder* rec = nullptr;
  engine->Build([&](Scene& s) { rec = &AddRecorded(s.Root(), "P", /*recordUpdates=*/true); });
  // The build wakes and enables the component, but Start waits for the first frame.
  EXPECT_EQ(CountOf("P:Start"), 0);
  Frames(2, 0.1);
  EXPECT_THAT(events, ElementsAre("P:Awake", "P:OnEnable", "P:Start", "P:Update", "P:Update"));

  rec->SetEnabled(false);
  Frames(2, 0.1);
  rec->SetEnabled(true);
  Frames(1, 0.1);
  rec->Object().SetActive(false);
  Frames(2, 0.1);
  rec->Object().SetActive(true);
  Frames(1, 0.1);
  // Switching off the component and hiding its object look alike from inside: one OnDisable, no
  // Update in the two frames that follow, then OnEnable and an Update in the next frame. Start
  // does not come again.
  EXPECT_THAT(events,
              ElementsAre("P:Awake", "P:OnEnable", "P:Start", "P:Update", "P:Update", "P:OnDisable",
                          "P:OnEnable", "P:Update", "P:OnDisable", "P:OnEnable", "P:Update"));
}

TEST_F(SceneTest, UpdateVisitsOnlyWhatAskedForItWhileShownAndEnabledInTheOrderMade) {
  Recorder *quiet = nullptr, *first = nullptr, *second = nullptr, *third = nullptr;
  Recorder *off = nullptr, *hidden = nullptr;
  engine->Build([&](Scene& s) {
    quiet = &AddRecorded(s.Root(), "Quiet", true);
    first = &AddRecorded(s.Root(), "First", true);
    second = &AddRecorded(s.Root(), "Second", true);
    third = &AddRecorded(s.Root(), "Third", true);
    off = &AddRecorded(s.Root(), "Off", true);
    hidden = &AddRecorded(s.Root(), "Hidden", true);
  });
  quiet->SetUpdating(false);
  first->SetUpdating(false);
  first->SetUpdating(true);  // asked again later: still visited in the order made
  off->SetEnabled(false);
  hidden->Object().SetActive(false);
  // Lets the pending first-frame work happen before the list is cleared, so that the next frame
  // shows plain updates.
  engine->Step();
  events.clear();
  Frames(1, 0.1);
  EXPECT_THAT(Only("Update"), ElementsAre("First", "Second", "Third"));

  // During a pass, one that drops itself leaves the rest of the pass as it was; so does one made
  // earlier that asks when its turn has passed: it goes first from the next frame.
  second->onUpdate = [&](float) { second->SetUpdating(false); };
  events.clear();
  Frames(1, 0.1);
  EXPECT_THAT(Only("Update"), ElementsAre("First", "Second", "Third"));
  // Quiet was made before First, so by the time First runs this, Quiet's turn in the pass is over.
  // Second is missing below because it dropped itself in the frame before.
  first->onUpdate = [&](float) { quiet->SetUpdating(true); };
  events.clear();
  Frames(1, 0.1);
  EXPECT_THAT(Only("Update"), ElementsAre("First", "Third"));
  events.clear();
  Frames(1, 0.1);
  EXPECT_THAT(Only("Update"), ElementsAre("Quiet", "First", "Third"));

  // Shown or enabled again, what asked before is visited again.
  off->SetEnabled(true);
  hidden->Object().SetActive(true);
  // Third leaves while two others return, and Off and Hidden still come in the order made. First's
  // callback is still in place and asks for Quiet again in each frame, which must not make Quiet
  // run twice.
  third->SetUpdating(false);
  events.clear();
  Frames(1, 0.1);
  EXPECT_THAT(Only("Update"), ElementsAre("Quiet", "First", "Off", "Hidden"));
}

// Notes its Updates, which it asks for only in the frames that bring input, and whether the
// back key was down in them.
class KeyWatcher : public Component {
 public:
  // Takes the list by reference and keeps it, so the list must outlive the component. The request
  // for updates is made here, before the component has woken.
  explicit KeyWatcher(std::vector<std::string>& events) : events_(events) {
    SetUpdatingOnInput(true);
  }

 protected:
  void Update(float) override {
    // Both texts keep the "Name:Event" form, so Only("Update") picks them out and returns
    // "Keys(back)" or "Keys".
    events_.push_back(GetScene().GetInput().BackKeyDown() ? "Keys(back):Update" : "Keys:Update");
  }

 private:
  std::vector<std::string>& events_;
};

// An Update asked for on input comes in its place among the others, in the frames that bring
// input and in no other; it keeps no frames coming, unlike one asked for every frame.
TEST_F(SceneTest, AnUpdateAskedForOnInputComesOnlyInFramesThatBringInput) {
  Recorder* last = nullptr;
  engine->Build([&](Scene& s) {
    AddRecorded(s.Root(), "First", true);
    s.Root().AddChild("Keys").AddComponent<KeyWatcher>(events);
    last = &AddRecorded(s.Root(), "Last", true);
  });
  engine->Step();
  events.clear();
  Frames(2, 0.1);
  EXPECT_THAT(Only("Update"), ElementsAre("First", "Last", "First", "Last"));
  // One tap followed by two frames: Keys appears in the first, between its neighbours, and not in
  // the second, because input lasts for a single frame.
  GetScene().GetInput().QueueTap({});
  events.clear();
  Frames(2, 0.1);
  EXPECT_THAT(Only("Update"), ElementsAre("First", "Keys", "Last", "First", "Last"));
  GetScene().GetInput().QueueBack();
  events.clear();
  // A frame in which no time passes still delivers queued input.
  Frames(1, 0);
  EXPECT_THAT(Only("Update"), ElementsAre("First", "Keys(back)", "Last"));

  EXPECT_TRUE(GetScene().UpdatesEveryFrame());
  // Once First and Last stop asking, Keys is the only one left that wants updates, and waiting for
  // input must not count as wanting every frame.
  GetScene().Root().Find("First")->GetComponent<Recorder>()->SetUpdating(false);
  last->SetUpdating(false);
  EXPECT_FALSE(GetScene().UpdatesEveryFrame()) << "the one that waits for input counts";
}

// A component that can start wants a frame even when no time passes; one that waits hidden or
// switched off does not.
TEST_F(SceneTest, WhatBecomesReadyToStartAsksForAFrameAndNothingElseDoes) {
  Recorder *off = nullptr, *hidden = nullptr;
  engine->Build([&](Scene& s) {
    off = &AddRecorded(s.Root(), "Off");
    hidden = &AddRecorded(s.Root(), "Hidden");
  });
  // Both are held back before the first frame, so each still has its Start to come when its case
  // lets it go.
  off->SetEnabled(false);
  hidden->Object().SetActive(false);
  engine->Step();
  // Shows an older object while a template is still being built. "Made" has no recorder, so the
  // one Start seen afterwards can only be Hidden's.
  const Template showsHidden = [&](GameObject& parent) -> GameObject& {
    hidden->Object().SetActive(true);
    return parent.AddChild("Made");
  };
  const struct {
    const char* what;
    std::function<void()> act;
    const char* starts;
  } cases[] = {
      {"switched on", [&] { off->SetEnabled(true); }, "Off"},
      {"shown inside a template", [&] { GetScene().Instantiate(showsHidden, GetScene().Root()); },
       "Hidden"},
      {"made after the build", [&] { AddRecorded(GetScene().Root(), "Late"); }, "Late"},
  };
  for (const auto& c : cases) {
    // Also proves that the Step of the case before used up its request, so the next request is due
    // to this case's action alone.
    EXPECT_FALSE(GetScene().NeedsFrame()) << "before " << c.what;
    c.act();
    EXPECT_TRUE(GetScene().NeedsFrame()) << c.what;
    events.clear();
    engine->Step();
    EXPECT_THAT(Only("Start"), ElementsAre(c.starts)) << c.what;
  }
  EXPECT_FALSE(GetScene().NeedsFrame());
  // Switched off again before its frame, it no longer asks.
  Recorder& late = AddRecorded(GetScene().Root(), "Later");
  late.SetEnabled(false);
  EXPECT_FALSE(GetScene().NeedsFrame());
}

TEST_F(SceneTest, DestroyDetachesAtOnceAndFreesAtTheEndOfTheFrame) {
  GameObject* piece = nullptr;
  engine->Build([&](Scene& s) {
    piece = &AddRecorded(s.Root(), "Piece", /*recordUpdates=*/true).Object();
    AddRecorded(*piece, "Shadow", /*recordUpdates=*/true);
    AddRecorded(s.Root(), "Other");
  });
  engine->Step();
  events.clear();

  GetScene().Destroy(*piece);
  EXPECT_EQ(GetScene().Root().FindQuiet("Piece"), nullptr);
  // Only Other is left; Shadow went along with its parent and still hangs under it.
  EXPECT_EQ(GetScene().Root().ChildCount(), 1);
  // Still a valid object until the frame ends.
  EXPECT_TRUE(piece->IsDestroyed());
  EXPECT_FALSE(piece->ActiveInHierarchy());
  EXPECT_EQ(piece->Name(), "Piece");
  EXPECT_EQ(piece->GetChild(0)->Name(), "Shadow");
  EXPECT_EQ(CountOf("Piece:OnDestroy"), 0);

  GetScene().Destroy(*piece);  // twice is harmless
  // Frees the piece at its end, so from here on the pointer is not used and only the recorded
  // names are checked.
  Frames(1, 0.1);
  EXPECT_EQ(CountOf("Piece:Update") + CountOf("Shadow:Update"), 0);
  EXPECT_EQ(CountOf("Piece:OnDestroy"), 1);
  EXPECT_EQ(CountOf("Shadow:OnDestroy"), 1);
  Frames(2, 0.1);
  EXPECT_EQ(CountOf("Piece:OnDestroy"), 1);
  EXPECT_EQ(CountOf("Other:OnDestroy"), 0);
}

TEST_F(SceneTest, AComponentAddedToADestroyedObjectNeverRuns) {
  GameObject* piece = nullptr;
  engine->Build([&](Scene& s) { piece = &s.Root().AddChild("Piece"); });
  engine->Step();
  GetScene().Destroy(*piece);
  // The object is detached but stays valid until the frame ends, so adding to it is allowed. This
  // puts a recorder on a new child, and the next line puts one on the destroyed object itself,
  // which records as "Piece".
  AddRecorded(*piece, "Late", /*recordUpdates=*/true);
  piece->AddComponent<Recorder>(events, /*recordUpdates=*/true);
  Frames(3, 0.1);  // frees the object; the next frames must not reach the component
  EXPECT_EQ(CountOf("Late:Awake") + CountOf("Late:Start") + CountOf("Late:Update"), 0);
  EXPECT_EQ(CountOf("Piece:Awake") + CountOf("Piece:Start") + CountOf("Piece:Update"), 0);
}

TEST_F(SceneTest, TeardownTellsEveryComponentOnce) {
  engine->Build([&](Scene& s) {
    AddRecorded(AddRecorded(s.Root(), "A").Object(), "A1");
    AddRecorded(s.Root(), "B");
  });
  engine->Step();
  events.clear();
  // Destroys the engine with its scene. The list of events belongs to the fixture and is still
  // there to read.
  engine.reset();
  // Each name has to appear exactly once, as a repeated one would fail the match, but the order of
  // teardown is left open.
  EXPECT_THAT(Only("OnDestroy"), ::testing::UnorderedElementsAre("A", "A1", "B"));
}

// Destroyed in the scene's last frame, so still waiting to be freed when the scene goes.
TEST_F(SceneTest, TeardownTellsObjectsDestroyedButNotYetFreed) {
  GameObject* piece = nullptr;
  engine->Build([&](Scene& s) { piece = &AddRecorded(s.Root(), "Piece").Object(); });
  engine->Step();
  GetScene().Destroy(*piece);
  engine.reset();
  EXPECT_EQ(CountOf("Piece:OnDestroy"), 1);
}

// ---- What lives beside the scene --------------------------------------------------------

struct Clock {};  // services a game might keep beside its scene
struct Radio {};

TEST_F(SceneTest, ProvidedServicesAreFoundByTypeAndAMissingOneIsNullAndLogged) {
  Scene& scene = GetScene();
  Clock clock;
  scene.Provide<Clock>(clock);
  // The same address comes back, so the scene refers to the caller's object and does not own a
  // copy.
  EXPECT_EQ(scene.Get<Clock>(), &clock);
  EXPECT_TRUE(GetLog().Lines().empty());
  EXPECT_EQ(scene.Get<Radio>(), nullptr);
  EXPECT_TRUE(GetLog().Contains("Radio"));
  // The clock is a local that ends with this test body, while the fixture's engine lives on, so it
  // is withdrawn before the scene could be left with a dangling pointer.
  scene.Withdraw<Clock>();
  EXPECT_EQ(scene.Get<Clock>(), nullptr);
}

TEST_F(SceneTest, TheTearDownHookRunsOnceBeforeAnyComponentHearsOnDestroy) {
  engine->Build([&](Scene& s) { AddRecorded(s.Root(), "A"); });
  engine->Step();
  events.clear();
  GetScene().onTearDown = [this] { events.push_back("tear down"); };
  engine.reset();
  // The whole list is compared, so a second run of the hook, or one after OnDestroy, would fail
  // here.
  EXPECT_THAT(events, ElementsAre("tear down", "A:OnDestroy"));
}

TEST(SceneAssetsTest, FilesLieUnderTheFolderTheEngineWasGivenElseBesideTheProgram) {
  namespace fs = std::filesystem;
  // The empty path stands for "no folder given" and selects the default beside the program.
  for (const fs::path& given : {fs::path(), fs::path("/elsewhere")}) {
    EngineConfig config =
        EngineConfig::Quiet(fs::temp_directory_path() / "vorandel-assets" / "settings.txt");
    config.assets = given;
    std::string error;
    auto engine = Engine::Create(config, error);
    ASSERT_TRUE(engine) << error;
    // On Linux this link leads to the running executable, so the expected default does not depend
    // on the working directory.
    const fs::path folder =
        given.empty() ? fs::read_symlink("/proc/self/exe").parent_path() / "assets" : given;
    // Compares paths only; the test opens no sound file.
    EXPECT_EQ(engine->GetScene().AssetPath("sounds/click.wav"), folder / "sounds" / "click.wav");
  }
}

}  // namespace
}  // namespace vorandel
