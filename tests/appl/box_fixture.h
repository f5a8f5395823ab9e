// Fixture of the suites that run the programs' boxes on the whole road: a
// test program on the root runs what the test gives it inside its key
// handler on the worker thread, with the simulator's UI package loaded;
// keys, serial text, control values, measurements and the virtual clock
// reach it through the simulated OS.
//
//   show([](CommandC*&) { return ErrMsg6010C().runModal(); });   // digit 0
//   EXPECT_EQ(ErrMsg6010C::DIALOG_ID, shownId());
//   press(OS_KEY_F1);
//   EXPECT_EQ(1, s_result);
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "lib_mmi/adget.h"
#include "mmii/userappl.h"
#include "program_fixture.h"

class CommandC;
class EventC;
class KeyEvtC;

namespace boxtest {

constexpr AdgetC::IdT PROGRAM_DLG = 390;
// s_result while what was shown has not returned.
constexpr int NO_RESULT = -100;

// What the program runs, on the worker thread; the command it may answer
// goes to the root as the program's own.
extern std::function<int(CommandC*&)> s_showBox;
extern std::atomic<int> s_result;
extern std::atomic<int> s_keysSeen;

// A test program with its page: the digit 0 or a record key runs
// s_showBox; every key it sees is counted.
class BoxProgramC : public UserApplicationC {
public:
    bool activate() override;
    void handleEvent(EventC* i_pEvt, CommandC*& io_rpCmd) override;

private:
    void handleKeyEvt(KeyEvtC* i_pEvt, CommandC*& io_rpCmd);
};

std::int16_t status(std::uint16_t i_id);
// Hands the simulator's UI package (QUARLO_UI_PACKAGE) to the MMI; the
// bytes stay in o_package, which must outlive their use.
void loadUiPackage(std::vector<std::uint8_t>& o_package);
void setStatus(std::uint16_t i_id, std::int16_t i_value);
// Puts an event into the MMI's own queue, as the OS's handlers do: the box
// that runs next takes it before it asks the OS.
void queue(EventC* i_pEvt);
// A double system value as stored (read mode 23).
double sysValue(std::uint16_t i_id);
// The records of a job's measurement file, deleted ones hidden.
int jobRecordCount(const char* i_pcJob);
// Whether the display image holds the large hourglass of the busy
// indicator where the package puts it.
bool showsHourglass();
// Takes each adget of i_ids out of the registry in turn: the dialog must
// then be invalid, and valid again once the adget is back.
void expectValidityCovers(const AdgetC& i_dlg, const std::vector<AdgetC::IdT>& i_ids);

template <class BoxT, class... ArgsT>
std::function<int(CommandC*&)> run(ArgsT... i_args)
{
    return [=](CommandC*&) {
        BoxT box(i_args...);
        return box.runModal();
    };
}

class BoxesTest : public simtest::ProgramTest {
protected:
    static constexpr std::uint16_t OS_KEY_F2 = SimTest::OS_KEY_F2;
    static constexpr std::uint16_t OS_KEY_UP = 51;
    static constexpr std::uint16_t OS_KEY_DOWN = 52;
    static constexpr std::uint16_t OS_KEY_USER = 56;
    static constexpr std::uint16_t OS_KEY_REC_1 = 32;

    void SetUp() override;
    void TearDown() override;

    // Runs i_box in the program, as its digit 0 does.
    void show(std::function<int(CommandC*&)> i_box);
    // The same by the record key, which a dialog whose fields take digits
    // leaves to the program.
    void showByRecordKey(std::function<int(CommandC*&)> i_box);
    // The dialog on top of the top application.
    static AdgetC::IdT shownId();
    static std::vector<AdgetC::IdT> dialogIds();
    // The text a field shows, without leading blanks.
    static std::string shownText(AdgetC::IdT i_id);
    // The beeps heard but the keys' own clicks, each as frequency and
    // duration.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> beeps() const;

    static constexpr std::pair<std::uint32_t, std::uint32_t> KEY_CLICK{3500, 100};
    static inline const std::vector<std::pair<std::uint32_t, std::uint32_t>> ALARM = {
        {32000, 50}, {3500, 50}, {32000, 50}, {3500, 50}, {32000, 50}, {3500, 50}};

    BoxProgramC* m_pProgram = nullptr;
};

} // namespace boxtest
