/*
 * Builds a dialog over a new root, runs the root's main loop on a worker thread and feeds it keys,
 * waiting after each until the worker is idle. The widget tree enters the package through the
 * virtual layout(), so a derived fixture changes the tree without touching package(). Focus is set
 * before runLoop, while the worker is not yet using the dialog. TearDown stops the loop first,
 * since the worker runs inside m_pRoot.
 */
#include "loop_fixture.h"

#include "lib_mmi/editori.h"
#include "lib_mmi/widget.h"

namespace edtest {

void DialogLoopTest::TearDown()
{
    stopLoop();
    // A test that chose the fixed-format editors leaves the style-based ones
    // for the next.
    setEditorGeneration(EditorIC::GENERATION_STYLE);
    m_pRoot.reset();
    deleteFields();
    m_pDlg.reset();
    KeypadEditorTest::TearDown();
}

support::PackageBuilder DialogLoopTest::package() const
{
    support::PackageBuilder builder = KeypadEditorTest::package();
    builder.addDialog(DLG_ID, layout());
    return builder;
}

support::Bytes DialogLoopTest::layout() const
{
    support::DialogLayout lay(DLG_ID);
    lay.page().leaf(WidgetC::WDG_STRING, FIELD_ID, 0, 16, 1, 1).width(10);
    return lay.bytes();
}

void DialogLoopTest::openDialog(ApplicationC* i_pAppl)
{
    m_pDlg = std::make_unique<LoopDlgC>();
    m_pRoot = std::make_unique<ZorvanC>();
    ASSERT_EQ(0, m_pRoot->startAppl(i_pAppl));
    ASSERT_TRUE(i_pAppl->openDlg(m_pDlg.get()));
}

void DialogLoopTest::runLoop()
{
    runOnWorker([this] { return m_pRoot->run(); });
}

void DialogLoopTest::stopLoop()
{
    if (m_pCore->isRunning()) {
        int exitCode = -1;
        EXPECT_EQ(0, m_pCore->stop(3000, &exitCode));
    }
}

void DialogLoopTest::key(std::uint16_t i_osKey)
{
    ASSERT_TRUE(postKey(i_osKey));
    // Without this wait a test would read the editor while the worker is still handling the key.
    ASSERT_TRUE(m_pCore->waitUntilIdle());
}

void DialogLoopTest::keys(std::initializer_list<std::uint16_t> i_osKeys)
{
    for (const std::uint16_t osKey : i_osKeys) {
        key(osKey);
    }
}

void DialogLoopTest::enter()
{
    key(OS_KEY_ENTER);
    advance(1000);
}

std::string DialogLoopTest::edited()
{
    // Needs a running edit, as the editor pointer is used unchecked.
    return str(EditorIC::getEditor()->getFullString());
}

int DialogLoopTest::cursor()
{
    return EditorIC::getEditor()->getCursor();
}

void ValueFieldLoopTest::deleteFields()
{
    m_pCoord.reset();
    m_pDist.reset();
    m_pAngle.reset();
}

support::Bytes ValueFieldLoopTest::layout() const
{
    support::DialogLayout lay(DLG_ID);
    lay.page()
        .leaf(WidgetC::WDG_ANGLE, ANGLE_ID, 0, 16, 1, 1)
        .leaf(WidgetC::WDG_DISTANCE, DIST_ID, 0, 32, 2, 2)
        .leaf(WidgetC::WDG_COORDINATE, COORD_ID, 0, 48, 3, 3);
    return lay.bytes();
}

void ValueFieldLoopTest::open(AdgetC::IdT i_focus, std::int16_t i_valueKind)
{
    m_pAngle = std::make_unique<AngleAdgC>(ANGLE_ID, &m_angle, nullptr, i_valueKind);
    m_pDist = std::make_unique<DistanceAdgC>(DIST_ID, &m_dist, nullptr);
    m_pCoord = std::make_unique<CoordinateAdgC>(COORD_ID, &m_coord, nullptr);
    openDialog(new ApplicationC());
    // The angle is the first leaf of the layout and gets the focus without a call; the other two
    // fields have to ask for it.
    if (i_focus == DIST_ID) {
        ASSERT_TRUE(m_pDlg->setFocus(m_pDist.get()));
    } else if (i_focus == COORD_ID) {
        ASSERT_TRUE(m_pDlg->setFocus(m_pCoord.get()));
    }
    runLoop();
}

} // namespace edtest
