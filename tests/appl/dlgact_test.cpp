// The activation guard of the dialogs that show a box while they activate:
// the box's own deactivation and reactivation of the dialog neither repeat
// the dialog's part nor reach its base.
#include <gtest/gtest.h>

#include "appl/com/com_dlgact.h"
#include "mmii/userappl.h"
#include "mmii/yantel.h"
#include "support/debug_fixture.h"

namespace {

class CountingDlgC : public UserDialogAdgC {
public:
    using UserDialogAdgC::UserDialogAdgC;
    void onActivate() override { ++m_nBaseActivated; }
    void onDeactivate() override { ++m_nBaseDeactivated; }

    int m_nBaseActivated = 0;
    int m_nBaseDeactivated = 0;
};

class ProbeDlgC : public GuardedActivationDlgC<CountingDlgC> {
public:
    explicit ProbeDlgC(bool i_bBoxMeanwhile) : GuardedActivationDlgC(100), m_bBoxMeanwhile(i_bBoxMeanwhile) {}

    int m_nBefore = 0;
    int m_nAfter = 0;

private:
    void beforeActivation() override
    {
        ++m_nBefore;
        if (m_bBoxMeanwhile) {
            // What a modal box does to the dialog below it: deactivated at
            // its start, activated again at its return.
            onDeactivate();
            onActivate();
        }
    }
    void afterActivation() override { ++m_nAfter; }

    bool m_bBoxMeanwhile;
};

class ActivationGuard : public support::QuietTest {
protected:
    void SetUp() override
    {
        QuietTest::SetUp();
        ASSERT_TRUE(YantelC::startUp());
    }
    void TearDown() override
    {
        YantelC::shutDown();
        EXPECT_EQ(0, plat::assertFailures()) << m_debug.text();
    }
};

TEST_F(ActivationGuard, ABoxDuringActivationNeitherRepeatsNorEndsIt)
{
    for (bool bBox : {false, true}) {
        ProbeDlgC dlg(bBox);
        dlg.onActivate();
        EXPECT_EQ(1, dlg.m_nBefore) << "box " << bBox;
        EXPECT_EQ(1, dlg.m_nAfter) << "box " << bBox;
        EXPECT_EQ(1, dlg.m_nBaseActivated) << "box " << bBox;
        EXPECT_EQ(0, dlg.m_nBaseDeactivated) << "box " << bBox;
    }
}

TEST_F(ActivationGuard, OutsideActivationTheDialogDeactivatesAndActivatesAgain)
{
    ProbeDlgC dlg(true);
    dlg.onActivate();
    dlg.onDeactivate();
    EXPECT_EQ(1, dlg.m_nBaseDeactivated);
    dlg.onActivate();
    EXPECT_EQ(2, dlg.m_nBefore);
    EXPECT_EQ(2, dlg.m_nAfter);
    EXPECT_EQ(2, dlg.m_nBaseActivated);
}

} // namespace
