/*
 * Holds the format slots in one static byte array and erases the unprotected ones in place. The
 * active format's number is read before the loop and set to 0 if its slot is emptied.
 */
#include "quarlo/bmmform.h"

#include <cstring>

#include "quarlo/splsimul.h"

namespace {

constexpr std::uint16_t STA_ACTIVE_FORMAT = 136;
constexpr std::int16_t FORMAT_ZEMF = 0;

alignas(std::max_align_t) unsigned char s_aucFormatRam[BMM_FORMAT_SLOTS * BMM_FORMAT_SLOT_SIZE];

} // namespace

unsigned char* BMM_GetFormatRam()
{
    return s_aucFormatRam;
}

RcT BMM_EraseFormats()
{
    std::int16_t active = FORMAT_ZEMF;
    const bool bActiveKnown = SPL_GetStaValue(STA_ACTIVE_FORMAT, active) == RC_OK;
    for (std::size_t i = 0; i < BMM_FORMAT_SLOTS; ++i) {
        unsigned char* const pSlot = s_aucFormatRam + i * BMM_FORMAT_SLOT_SIZE;
        // The onboard table owns the objects in this RAM: the head is read
        // and written as bytes.
        BMM_FormatHeadS head;
        std::memcpy(&head, pSlot, sizeof(head));
        if (head.m_unProtection == BMM_FORMAT_PROTECTED) {
            continue;
        }
        head = BMM_FormatHeadS{BMM_FORMAT_EMPTY, {}, 0, 0};
        std::memcpy(pSlot, &head, sizeof(head));
        // Only the text's first byte is cleared, which makes it an empty string; the rest keeps
        // its old bytes.
        pSlot[sizeof(head)] = '\0';
        // Slot 0 is format 2, so active format 4 belongs to slot 2.
        if (bActiveKnown && active == BMM_FORMAT_FIRST_NO + static_cast<std::int16_t>(i)) {
            SPL_SetStaValue(STA_ACTIVE_FORMAT, FORMAT_ZEMF);
        }
    }
    return RC_OK;
}
