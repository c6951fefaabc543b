// The ice table editor scene through its real tree and taps, and the text field it is driven by.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "board/vItem.h"
#include "breakice/tables/TableText.h"
#include "breakice/czSpawnIceManual.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "scenes/SpawnIceManualScene.h"
#include "../Frame.h"

using namespace posy;

namespace {

// Drives the ice table editor headless, with taps and keys going through the engine as a player's
// would. Each test gets its own in-memory preferences, log capture and engine, and loads the
// editor scene afresh. A tap or key is followed by one engine step before its effect is checked.
// Tests then compare the tool's recorded move text, its lists, the tile nodes and the log.
struct EditorFixture : ::testing::Test {
    MemoryPrefs prefs;
    ScopedCapture log;
    Engine engine;
    czSpawnIceManual* tool = nullptr;

    // The store is installed before the scene loads, so nothing the scene reads comes from real
    // preferences. The fixed seed makes the random tapping order repeatable.
    EditorFixture() {
        Prefs::use(&prefs);
        Random::seed(3);
        engine.registerScene(kSpawnIceManualSceneName, buildSpawnIceManualScene);
        engine.loadNow(kSpawnIceManualSceneName);
        tool = engine.scene()->find("Canvas/Editor")->get<czSpawnIceManual>();
        engine.step(kFrame);
    }
    // The global pointer is cleared while the store it refers to, a member here, still exists.
    ~EditorFixture() override { Prefs::use(nullptr); }
    void tap(Node* n) {
        engine.pointerDown(n->worldPosition());
        engine.pointerUp(n->worldPosition());
        engine.step(kFrame);
    }
    // Rows and columns count from 1 as in the table texts, while the containers count from 0: tile
    // 7-6 is child 5 of row entry 6.
    Node* tile(int r, int c) { return tool->_parentRows[static_cast<size_t>(r - 1)]->child(c - 1); }
    void showTable(const std::string& index) {
        tap(engine.scene()->find("Canvas/GamePlay/Bar/TblIndex"));
        InputField* f = InputField::current();
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_EQ(f, tool->_ipfTblIndex);
        // The field may still hold the index of an earlier call, so it is emptied one character
        // per frame before typing.
        while (!f->text.empty()) {
            engine.keyUp("Backspace");
            engine.step(kFrame);
        }
        InputField::typeText(index);
        engine.keyUp("Return");
        engine.step(kFrame);
        tap(engine.scene()->find("Canvas/GamePlay/Bar/BtnGetTblData"));
    }
};

TEST_F(EditorFixture, ATypedIndexShowsThatTablesPictures) {
    showTable("5");
    const mTable& t = tool->_lstTbl[5];
    // 60 pairs cover the 120 tiles of the 8 by 15 board.
    ASSERT_EQ(t.m_cells.size(), 60u);
    for (const mItemMatch& m : t.m_cells) {
        EXPECT_EQ(tile(m.m_r1, m.m_c1)->get<vItem>()->m_num, m.m_n);
        EXPECT_EQ(tile(m.m_r2, m.m_c2)->get<vItem>()->m_imgMain->sprite, tool->_lstSprite[static_cast<size_t>(m.m_n)]);
    }
    showTable("200");
    EXPECT_TRUE(log.contains("zSpawnIceManual: no table '200' (0 to 102)"));
}

TEST_F(EditorFixture, ATileTappedTwiceIsRecordedOnce) {
    tap(tile(7, 7));
    tap(tile(7, 6));
    tap(tile(7, 7));
    EXPECT_EQ(tool->_sMove, "7-7;7-6;");
    EXPECT_EQ(log.count("click roi"), 1u);
    // Two different tiles were tapped, so 120 - 2 are left.
    EXPECT_EQ(tool->_vItems.size(), 118u);
    EXPECT_EQ(tile(7, 7)->find("Ice0"), tile(7, 7)->children().back());
    EXPECT_EQ(tile(7, 7)->get<vItem>()->m_imgBtn->color, tool->_colorCellNormal);
    // Showing another table keeps what was tapped.
    showTable("1");
    EXPECT_EQ(tool->_sMove, "7-7;7-6;");
    EXPECT_EQ(tool->_lstCellClicked.size(), 2u);
}

TEST_F(EditorFixture, TheRandomOrderTapsEveryTileOnceAndWritesTheOrder) {
    tap(tile(3, 3));
    tap(engine.scene()->find("Canvas/GamePlay/Bar/BtnAutoMove"));
    // The cap of 840 frames turns a run that never ends into a failure below instead of a hang.
    for (int i = 0; i < 60 * 14 && tool->isInvoking(czSpawnIceManual::kAutoMove); ++i) engine.step(kFrame);
    ASSERT_FALSE(tool->isInvoking(czSpawnIceManual::kAutoMove));
    std::vector<mItemMove> order;
    std::string error;
    ASSERT_TRUE(parseMoves("written", tool->_sMove, order, error)) << error;
    ASSERT_EQ(order.size(), 120u);
    // Row * 100 + column is unique per tile, so 120 distinct keys among 120 moves mean no tile is
    // missing or repeated.
    std::set<int> cells;
    for (const mItemMove& m : order) cells.insert(m.m_r * 100 + m.m_c);
    EXPECT_EQ(cells.size(), 120u);
    // The tile tapped by hand, 3-3, stays at the head of the order.
    EXPECT_EQ(order.front().m_r * 100 + order.front().m_c, 303);
    EXPECT_TRUE(log.contains("Final Move" + tool->_sMove));
    EXPECT_EQ(log.count("click roi"), 0u);
}

// The field itself: focus by a tap, printable text only and a limit, backspace, return ends the edit,
// the caret blinks while focused.
TEST_F(EditorFixture, TheTextFieldTakesTypingWhileFocused) {
    InputField* f = tool->_ipfTblIndex;
    EXPECT_FALSE(InputField::typeText("9")) << "no field is focused yet";
    tap(engine.scene()->find("Canvas/GamePlay/Bar/TblIndex"));
    ASSERT_TRUE(f->isFocused());
    EXPECT_EQ(f->textLabel->text, "0|");
    for (int i = 0; i < 31; ++i) engine.step(kFrame);
    EXPECT_EQ(f->textLabel->text, "0") << "the caret blinks";
    InputField::typeText("1\n\t2345");
    EXPECT_EQ(f->text, "123") << "the first digit takes the place of the 0 shown; control characters dropped, "
                                 "three characters at most";
    engine.keyUp("Backspace");
    engine.step(kFrame);
    EXPECT_EQ(f->text, "12");
    std::string ended;
    // The callback holds a reference to a local, so no edit may end after this test body returns.
    f->onEndEdit = [&](const std::string& t) { ended = t; };
    engine.keyUp("Return");
    engine.step(kFrame);
    EXPECT_EQ(ended, "12");
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(f->textLabel->text, "12");
    // Focused again, typing goes on after what the field holds only once it is edited.
    tap(engine.scene()->find("Canvas/GamePlay/Bar/TblIndex"));
    // 12 becomes 1, and the 7 is then appended.
    engine.keyUp("Backspace");
    engine.step(kFrame);
    InputField::typeText("7");
    EXPECT_EQ(f->text, "17");
}

}  // namespace
