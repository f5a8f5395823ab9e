// The headless driver: runs the onboard software without windows on the
// virtual clock, one script command a line, so that a run is deterministic.
//
// The driver is the application and the view's window at once: it holds the
// document and the view, prints what the onboard software writes to the
// serial line and the beeps it sounds, and after every command waits until
// the onboard software is idle.
//
// Commands (one a line; a word that begins with '#' starts a comment, except
// in `serial`, whose text is the rest of the line as it stands):
//   package FILE                  the file becomes the UI package
//   start | stop                  as the view's buttons (on the default
//                                 package, without `package`, the onboard
//                                 root has no main menu to show); `key`,
//                                 `serial`, `measure` and `control` before
//                                 `start` or after `stop` are errors and
//                                 send nothing; so is `start` while the
//                                 instrument runs, and `stop` while it does
//                                 not. The first `start` sets the clock to
//                                 a fixed date and time; a later one goes
//                                 on from the clock as it stands
//   key NAME...                   keys by their caption: 0..9 + . F1..F4 ESC
//                                 REC1 UP DOWN LEFT RIGHT USER FNC ENTER MENU
//                                 PAGE REC2
//   serial TEXT                   one line of serial text (may be empty)
//   measure HZ V DIST VALID RC [gon|deg|rad]
//                                 a measurement (RC a number or its name)
//   show ID                       ask for a dialog (as the automation)
//   run MS                        advance the virtual clock
//   frame [FILE]                  the display as text, or as a PBM file
//   sys short|double|string N [VALUE]
//                                 read ("short 31 = 1") or set a value
//   control N                     post a control value
//   stack                         applications bottom first, with dialogs
//   widgets                       the active dialog's shown page: a line
//                                 "dialog ID page P/N", then a widget a line:
//                                 id, kind, x y width height of the cells it
//                                 paints, font height, the text as drawn (a
//                                 list: its field and arrows, the entry as
//                                 it fits); a field that shows only the
//                                 start of its value adds cut "VALUE"
//   misses                        the ids the UI package lacked since it was
//                                 loaded or last asked: "missing text N",
//                                 "missing dialog N", "missing field N";
//                                 the line fails when there is any
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "plat/clock.h"
#include "quarlo/quarlodoc.h"
#include "quarlo/quarloview.h"

class CHeadlessDriver final : private CQuarloView::WindowT {
public:
    // The application stack, bottom first: each application's name and its
    // dialog ids, bottom first. Given by whoever links the onboard root.
    struct ApplInfoT {
        std::string name;
        std::vector<int> dialogIds;
    };
    using StackReaderT = std::function<std::vector<ApplInfoT>()>;
    // Lines of a command, read while the onboard software is idle; given by
    // whoever links the onboard root.
    using LinesReaderT = std::function<std::vector<std::string>()>;
    // The lines of the `widgets` command.
    using WidgetsReaderT = LinesReaderT;
    // The lines of the `misses` command: the ids that the onboard software
    // asked the UI package for and did not find since the last read, which
    // starts the record afresh.
    using MissesReaderT = LinesReaderT;

    // Takes the core's clock and observer for its lifetime and opens a new
    // document (the default package of the layout compiler).
    CHeadlessDriver(std::ostream& o_out, std::ostream& o_err,
                    std::string i_plaxenLibrary = CQuarloDoc::PLAXEN_LIBRARY);
    // Stops the onboard software and gives the core back its clock.
    ~CHeadlessDriver() override;
    CHeadlessDriver(const CHeadlessDriver&) = delete;
    CHeadlessDriver& operator=(const CHeadlessDriver&) = delete;

    void setStackReader(StackReaderT i_reader) { m_stackReader = std::move(i_reader); }
    void setWidgetsReader(WidgetsReaderT i_reader) { m_widgetsReader = std::move(i_reader); }
    void setMissesReader(MissesReaderT i_reader) { m_missesReader = std::move(i_reader); }
    // Printed once on the error stream, the first time `start` runs on the
    // default package: the layout compiler's default package has none of
    // the programs' dialogs, so the onboard root shows no main menu on it.
    void setDefaultPackageNote(std::string i_note) { m_defaultPackageNote = std::move(i_note); }

    // A script stops being read after this many bad lines.
    static constexpr int MAX_ERRORS = 20;

    // Runs every line; returns the number of bad lines (each reported with
    // its line number on the error stream). A line that is not text is
    // reported, not run; after MAX_ERRORS bad lines the rest is not read.
    int runScript(std::istream& i_script);
    // One line of a script; false when the command was bad.
    bool runLine(std::string_view i_line, int i_lineNo);
    // At the end of a script: stops the onboard software as `stop` does,
    // on the virtual clock. False when it still runs after that (it took
    // the stop and went on, or never waits): the caller cannot wait for
    // it to end and must not tear down what it still uses.
    bool endScript();

    CQuarloDoc& getDocument() { return m_doc; }
    CQuarloView& getView() { return *m_pView; }
    plat::VirtualClock& getClock() { return m_clock; }

private:
    using ArgsT = std::vector<std::string>;

    // Each returns an error text, empty on success.
    std::string cmdPackage(const std::string& i_file);
    std::string cmdStart();
    std::string cmdStop();
    std::string cmdKey(const ArgsT& i_args);
    std::string cmdSerial(std::string_view i_text);
    std::string cmdMeasure(const ArgsT& i_args);
    std::string cmdShow(const ArgsT& i_args);
    std::string cmdRun(const ArgsT& i_args);
    std::string cmdFrame(const ArgsT& i_args);
    std::string cmdSys(const ArgsT& i_args);
    std::string cmdControl(const ArgsT& i_args);
    std::string cmdStack(const ArgsT& i_args);
    std::string cmdWidgets(const ArgsT& i_args);
    std::string cmdMisses(const ArgsT& i_args);
    // editors fixed|style: the fixed-format editors in place of the
    // style-based ones, which the instrument always runs, for walks that
    // check the fixed-format editors on real pages.
    std::string cmdEditors(const ArgsT& i_args);
    // The usage without a lone command word, the reader's lines printed.
    std::string readLines(const ArgsT& i_args, const std::string& i_name, const LinesReaderT& i_reader,
                          std::vector<std::string>& o_lines);

    // The error for what a script sends to the instrument (WHAT: "the keys
    // are", ...) while it is not running; empty while it runs.
    std::string notStarted(const std::string& i_what) const;
    // False when the onboard software was still busy after the real-time
    // guard of the core (it loops without waiting).
    bool settle();
    // Asks the onboard software to stop and lets the virtual clock run while
    // it winds down: a box it shows on the way out closes on a time-out.
    // False when it still runs.
    bool windDown();
    void print(std::string_view i_line);
    void reportError(int i_lineNo, const std::string& i_error);

    // CQuarloView::WindowT
    void requestRepaint() override {}
    void onSerialOutput(std::string_view i_text) override;
    void onBeep(const SimBeepT& i_beep) override;

    std::ostream& m_out;
    std::ostream& m_err;
    std::mutex m_outLock;
    plat::VirtualClock m_clock;
    CSimulatorCore* m_pCore;
    CQuarloDoc m_doc;
    std::unique_ptr<CQuarloView> m_pView;
    StackReaderT m_stackReader;
    WidgetsReaderT m_widgetsReader;
    MissesReaderT m_missesReader;
    std::string m_defaultPackageNote;
    bool m_bDefaultPackageNoted = false;
    // The first `start` sets the clock; later ones leave it running.
    bool m_bClockSet = false;
    // Between a `start` that started the instrument and the `stop` after it
    // (`show` starts it too, and is told by the instrument running).
    bool m_bStarted = false;
};
