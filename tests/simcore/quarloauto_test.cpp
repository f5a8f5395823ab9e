#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host_fixture.h"
#include "quarlo/quarloauto.h"
#include "quarlo/quarlodoc.h"
#include "quarlo/quarloview.h"

namespace {

using hosttest::HostTest;
using plat::Variant;

class CountingWindow : public CQuarloView::WindowT {
public:
    void requestRepaint() override { ++repaints; }
    void bringToTop() override { ++raised; }
    void activate() override { ++activated; }
    int repaints = 0;
    int raised = 0;
    int activated = 0;
};

// The application as the automation sees it: opening a file clears the
// document, reads it and restarts the views with it.
class Host : public CQuarloApplHost {
public:
    explicit Host(CQuarloDoc& io_doc) : m_doc(io_doc) {}
    CQuarloDoc* openDocumentFile(const std::filesystem::path& i_path) override
    {
        opened.push_back(i_path);
        return m_doc.onOpenDocument(i_path) ? &m_doc : nullptr;
    }
    void onFileNew() override
    {
        ++news;
        m_doc.onNewDocument();
    }
    std::vector<std::filesystem::path> opened;
    int news = 0;

private:
    CQuarloDoc& m_doc;
};

class AutomationTest : public HostTest {
protected:
    CQuarloDoc m_doc{FAKE_PLAXEN_GOOD_PATH};
    Host m_host{m_doc};
    CountingWindow m_window;
    std::shared_ptr<CQuarloDocDispatch> m_pDocument = std::make_shared<CQuarloDocDispatch>(m_doc, m_host);
};

TEST_F(AutomationTest, DocumentMethodsHaveTheirNamesAndIdsInOrder)
{
    const char* names[] = {"RefreshWindow", "GetQuarloView", "Load", "New"};
    for (int n = 0; n < 4; ++n) {
        plat::DispId id = 0;
        ASSERT_EQ(m_pDocument->getIdsOfNames(names[n], id), plat::AutoStatus::Ok);
        EXPECT_EQ(id, n + 1);
    }
    plat::DispId id = 0;
    EXPECT_EQ(m_pDocument->getIdsOfNames("LOAD", id), plat::AutoStatus::Ok);
    EXPECT_EQ(m_pDocument->getIdsOfNames("Save", id), plat::AutoStatus::UnknownName);
}

TEST_F(AutomationTest, LoadGivesZeroForADocumentAndMinusOneForAMissingFile)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "quarloauto_test.lay";
    std::ofstream(file) << "not a package";
    m_doc.setModifiedFlag(true);
    plat::InvokeResult result = m_pDocument->invokeByName("Load", {Variant(file.u16string())});
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.value, Variant(std::int32_t{0}));
    EXPECT_FALSE(m_doc.isModified());
    // Not a package: a document results, but untitled.
    EXPECT_TRUE(m_doc.getPathName().empty());
    std::filesystem::remove(file);

    result = m_pDocument->invokeByName("Load", {Variant(u"/nonexistent/dir/x.lay")});
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.value, Variant(std::int32_t{-1}));
    EXPECT_EQ(m_host.opened.size(), 2u);

    EXPECT_EQ(m_pDocument->invokeByName("Load", {}).status, plat::AutoStatus::BadParamCount);
}

TEST_F(AutomationTest, NewRunsTheApplicationsNewDocumentCommand)
{
    m_doc.setModifiedFlag(true);
    ASSERT_TRUE(m_pDocument->invokeByName("New", {}).ok());
    EXPECT_EQ(m_host.news, 1);
    EXPECT_FALSE(m_doc.isModified());
    EXPECT_TRUE(m_doc.hasPackage());
}

TEST_F(AutomationTest, GetQuarloViewGivesTheFirstViewsObjectOrNone)
{
    plat::InvokeResult result = m_pDocument->invokeByName("GetQuarloView", {});
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.value.type(), plat::VarType::Dispatch);
    EXPECT_EQ(result.value.dispatch(), nullptr);

    auto pView = std::make_unique<CQuarloView>(&m_doc, &m_window);
    result = m_pDocument->invokeByName("GetQuarloView", {});
    ASSERT_TRUE(result.ok());
    const std::shared_ptr<plat::Dispatch> view = result.value.dispatch();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view, pView->getDispatch());

    ASSERT_TRUE(m_pDocument->invokeByName("RefreshWindow", {}).ok());
    EXPECT_EQ(m_window.repaints, 1);
    ASSERT_TRUE(view->invokeByName("BringWindowToTop", {}).ok());
    ASSERT_TRUE(view->invokeByName("ActivateWindow", {}).ok());
    EXPECT_EQ(m_window.raised, 1);
    EXPECT_EQ(m_window.activated, 1);
}

TEST_F(AutomationTest, ViewShowDialogCoercesItsArgumentAndAnswersAsTheView)
{
    auto pView = std::make_unique<CQuarloView>(&m_doc, &m_window);
    const std::shared_ptr<plat::Dispatch> view = pView->getDispatch();
    plat::DispId id = 0;
    ASSERT_EQ(view->getIdsOfNames("showdialog", id), plat::AutoStatus::Ok);
    EXPECT_EQ(id, CQuarloViewDispatch::DISPID_SHOW_DIALOG);
    plat::InvokeResult result = view->invoke(id, {Variant(std::int32_t{70000})});
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.value, Variant(std::int32_t{-1}));

    useStandInLoop();
    result = view->invoke(id, {Variant(u"200")});
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.value, Variant(std::int32_t{0}));
    ASSERT_TRUE(m_pCore->waitUntilIdle());
    EXPECT_EQ(controlsSeen(), std::vector<std::uint16_t>{CSimulatorCore::CONTROL_SHOW_DIALOG});

    // A client may hold the object longer than the view lives.
    pView.reset();
    result = view->invoke(id, {Variant(std::int32_t{200})});
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.value, Variant(std::int32_t{-2}));
}

} // namespace
