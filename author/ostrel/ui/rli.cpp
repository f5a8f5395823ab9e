// Reference line and arc: the program's message boxes.
#include <cstdint>

#include "appl/rli/rli_msgtab.h"
#include "ostrel/ui/uisets.h"

namespace ostrel::ui {

namespace {

// The shared softkey labels of the common set.
constexpr std::int32_t TXT_OK = 6900;
constexpr std::int32_t TXT_YES = 6901;
constexpr std::int32_t TXT_NO = 6902;

struct BoxTextS {
    std::uint16_t m_dialogId;
    const char16_t* m_pMessage;
};

// At most 22 characters, so that the line fits the display.
constexpr BoxTextS BOX_TEXTS[] = {
    {5720, u"Points too close"},
    {5730, u"Point not usable"},
    {5740, u"Point recorded"},
    {11970, u"Arc points invalid"},
    {11996, u"Value not accepted"},
    {6580, u"Leave this step?"},
};

bool addBoxes(CLayout& io_layout)
{
    bool bOk = true;
    for (const combox::BoxS& box : rlibox::boxes()) {
        for (const BoxTextS& text : BOX_TEXTS) {
            if (text.m_dialogId == box.m_dialogId) {
                const bool bQuestion = box.m_sk2 != combox::NONE;
                bOk = bOk && lay::messageBox(io_layout, box, text.m_pMessage, bQuestion ? TXT_YES : TXT_OK,
                                             bQuestion ? TXT_NO : 0);
            }
        }
    }
    return bOk;
}

} // namespace

bool addRli(CLayout& io_layout)
{
    return addBoxes(io_layout);
}

} // namespace ostrel::ui
