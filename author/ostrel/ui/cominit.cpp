// The start dialog of the measuring programs (2400, and 3720 for free
// station), its information boxes, and the yes and no texts (44, 45) of its
// status fields. The free-station tolerance dialog (3500) that its tolerance
// entry opens comes with the free-station set.
#include <cstdint>

#include "appl/com/com_init.h"
#include "appl/com/com_inittab.h"
#include "lib_mmi/skadg.h"
#include "lib_mmi/widget.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

constexpr std::int32_t TXT_YES = 44;
constexpr std::int32_t TXT_NO = 45;
constexpr std::int32_t TXT_MORE = 2426;
constexpr std::int32_t STRING_OF_WIDTH_16 = 2021;

constexpr lay::TextS TEXTS[] = {
    {TXT_YES, u"YES"},      {TXT_NO, u"NO"},        {InitDlgC::SK_JOB, u"JOB"},         {InitDlgC::SK_STATION, u"STN"},
    {InitDlgC::SK_ORIENTATION, u"ORI"},         {InitDlgC::SK_START, u"START"},       {InitDlgC::SK_TOLERANCES, u"TOL"},
    {2416, u"Job"},         {2417, u"Station"},     {2418, u"Orientation"}, {2419, u"Start"},
    {2420, u"Tolerances"},  {TXT_MORE, u"-->"},  {2465, u"Job set"},     {2470, u"Station set"}, {2475, u"Orientation set"},
    {2480, u"Not set"},     {2485, u"Recorded"},
};

bool addSoftkeys(CLayout& io_layout, std::int32_t i_moreText)
{
    bool bOk = io_layout.AddWidget(WidgetC::WDG_SOFTKEY, 2409, 0, 0, 0, 0, 0, 0);
    // START on F1; the second level, behind F4, holds the rest. Softkey
    // 2414 does nothing: its key keeps its place, unlabelled.
    constexpr std::int16_t NO_FUNCTION = InitDlgC::SK_2414;
    const std::int16_t softkeys[] = {
        InitDlgC::SK_START,       InitDlgC::SK_JOB,        InitDlgC::SK_STATION, SoftkeysAdgC::SK_ID_LEVEL_NEXT,
        InitDlgC::SK_ORIENTATION, InitDlgC::SK_TOLERANCES, NO_FUNCTION,          SoftkeysAdgC::SK_ID_LEVEL_FIRST};
    std::int16_t position = 0;
    for (const std::int16_t id : softkeys) {
        const bool bLevelKey = id == SoftkeysAdgC::SK_ID_LEVEL_NEXT || id == SoftkeysAdgC::SK_ID_LEVEL_FIRST;
        const std::int32_t label = bLevelKey ? i_moreText : id == NO_FUNCTION ? 0 : id;
        bOk = bOk && io_layout.addSoftkey(position++, id, label);
    }
    return bOk;
}

} // namespace

bool addStartDialog(CLayout& io_layout, std::int32_t i_dialogId, std::int32_t i_moreText)
{
    bool bOk = io_layout.AddDialog(i_dialogId, i_dialogId) && io_layout.AddPage() &&
               io_layout.AddWidget(STRING_OF_WIDTH_16, 2401, 0, 0, 0, 0, 0, 0);
    const int stationLine = lay::numberedEntry(io_layout, bOk, 2416, 1, 0, 2402, STRING_OF_WIDTH_16, 2405);
    lay::numberedEntry(io_layout, bOk, 2417, 2, stationLine, 2403, WidgetC::WDG_POINTNO, 2406);
    bOk = bOk && addSoftkeys(io_layout, i_moreText) && io_layout.AddPage() &&
          io_layout.AddWidget(STRING_OF_WIDTH_16, 2401, 0, 0, 0, 0, 0, 0);
    const int startLine = lay::numberedEntry(io_layout, bOk, 2418, 3, 0, 2404, WidgetC::WDG_POINTNO, 2407);
    lay::numberedEntry(io_layout, bOk, 2419, 4, startLine, 0, 0, 0);
    lay::numberedEntry(io_layout, bOk, 2420, 5, startLine + 1, 2408, 0, 0);
    return bOk && addSoftkeys(io_layout, i_moreText);
}

bool addInit(CLayout& io_layout)
{
    bool bOk = lay::addTexts(io_layout, TEXTS);
    for (const combox::BoxS& box : initbox::boxes()) {
        bOk = bOk && lay::tableBox(io_layout, box, 0);
    }
    return bOk && addStartDialog(io_layout, 2400, TXT_MORE) && addStartDialog(io_layout, 3720, TXT_MORE);
}

} // namespace ostrel::ui
