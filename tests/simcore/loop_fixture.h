// Fixtures of the suites that run a dialog of the test package by the root's
// main loop on the worker thread over the simulated OS: the keys come from
// the key queue, the time-outs run on the virtual clock.
//
//   class MyFlow : public DialogLoopTest {
//       void SetUp() override {
//           DialogLoopTest::SetUp();                 // package with the dialog
//           m_pField = std::make_unique<...>(FIELD_ID, ...);
//           openDialog(new ApplicationC());           // dialog on a new root
//           runLoop();
//       }
//       void deleteFields() override { m_pField.reset(); }
//   };
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "keypad_fixture.h"
#include "lib_mmi/adget.h"
#include "lib_mmi/appl.h"
#include "lib_mmi/fldadg.h"
#include "lib_mmi/zorvan.h"
#include "support/dialog_layout.h"

namespace edtest {

// The test's dialog; it lives with the test, not in the dialog pool.
class LoopDlgC : public DialogAdgC {
public:
    static constexpr IdT DLG_ID = 300;

    LoopDlgC() : DialogAdgC(DLG_ID) {}
    bool isPoolObject() const override { return false; }
};

// The keypad editing fixture with a dialog in its package; by default one
// text field FIELD_ID of ten characters, focused first.
class DialogLoopTest : public KeypadEditorTest {
protected:
    static constexpr AdgetC::IdT DLG_ID = LoopDlgC::DLG_ID;
    static constexpr AdgetC::IdT FIELD_ID = 301;

    // Ends the loop, chooses the style-based editors again, ends the root,
    // the fields and the dialog, in this order; then what the keypad fixture
    // checks.
    void TearDown() override;
    // Deletes the test's fields: after the root, before the dialog.
    virtual void deleteFields() {}

    support::PackageBuilder package() const override;
    // The widget tree of the dialog in the package.
    virtual support::Bytes layout() const;

    // A new root with i_pAppl on it, which opens the dialog; the dialog's
    // fields must exist by then.
    void openDialog(ApplicationC* i_pAppl);
    // Runs the root's main loop on the worker thread until it waits.
    void runLoop();
    // Stops the main loop if it runs.
    void stopLoop();
    // Each key posted as the instrument face posts it, the worker settled.
    void key(std::uint16_t i_osKey);
    void keys(std::initializer_list<std::uint16_t> i_osKeys);
    // ENTER is known to be a short press once the long-press time is over.
    void enter();
    // The running editor's whole text, and its cursor.
    static std::string edited();
    static int cursor();

    std::unique_ptr<LoopDlgC> m_pDlg;
    std::unique_ptr<ZorvanC> m_pRoot;
};

// The dialog with an angle, a distance and a coordinate field, each bound
// to a variable of the test.
class ValueFieldLoopTest : public DialogLoopTest {
protected:
    static constexpr AdgetC::IdT ANGLE_ID = 301;
    static constexpr AdgetC::IdT DIST_ID = 302;
    static constexpr AdgetC::IdT COORD_ID = 303;

    void deleteFields() override;
    support::Bytes layout() const override;

    // Opens the dialog with the angle field, or the distance or coordinate
    // field, focused, and runs the loop.
    void open(AdgetC::IdT i_focus, std::int16_t i_valueKind = -1);

    double m_angle = 1.0;
    double m_dist = 5.0;
    double m_coord = 1000.0;
    std::unique_ptr<AngleAdgC> m_pAngle;
    std::unique_ptr<DistanceAdgC> m_pDist;
    std::unique_ptr<CoordinateAdgC> m_pCoord;
};

} // namespace edtest
