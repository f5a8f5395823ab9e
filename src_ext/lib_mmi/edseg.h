// One piece of an edited value (a sign, a run of digits, a separator) with
// its length limits and how the cursor treats it.
#pragma once

#include <cstdint>

class EditSegmentC {
public:
    // No character may be inserted or deleted; cursor scans pass over it.
    static constexpr std::uint16_t SEG_READONLY = 1;
    // The cursor never rests in it.
    static constexpr std::uint16_t SEG_SKIPPED = 2;

    // Starts at its minimum length without flags.
    EditSegmentC(std::uint16_t i_segNo, std::uint16_t i_minLen, std::uint16_t i_maxLen);
    EditSegmentC(const EditSegmentC&) = default;
    EditSegmentC& operator=(const EditSegmentC&) = default;
    ~EditSegmentC();

    // The weak form checks the lengths only.
    bool isValid(bool i_bWeak = false) const;

    std::uint16_t getMinLen() const { return m_minLen; }
    std::uint16_t getMaxLen() const { return m_maxLen; }
    std::uint16_t getCurrLen() const { return m_currLen; }
    // The style lays the segments out anew only when told (setSegments).
    void setCurrLen(std::uint16_t i_len) { m_currLen = i_len; }
    void addFlags(std::uint16_t i_flags) { m_flags = static_cast<std::uint16_t>(m_flags | i_flags); }
    std::uint16_t getSegNo() const { return m_segNo; }
    bool isReadOnly() const { return (m_flags & SEG_READONLY) != 0; }
    bool isSkipped() const { return (m_flags & SEG_SKIPPED) != 0; }

private:
    std::uint16_t m_segNo;
    std::uint16_t m_attr = 0;
    std::uint16_t m_flags = 0;
    std::uint16_t m_minLen;
    std::uint16_t m_maxLen;
    std::uint16_t m_currLen;
};
