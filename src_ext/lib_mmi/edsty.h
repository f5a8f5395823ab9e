// The layout of a style-based editor's buffer: typed segments packed against
// the right end of the buffer, with position-based queries and the segment-
// aware insert and delete through which the editor changes its buffer.
//
// The editor owns the buffer, the segments, the constraints and the two
// pointer arrays; the style only points at them. A position is a pointer
// into the edit buffer. Whatever lies left of the first segment is spare
// room of blanks that an insert consumes and a delete gives back.
#pragma once

#include <cstdint>

#include "lib_mmi/buf.h"
#include "lib_mmi/edcnst.h"
#include "lib_mmi/edseg.h"
#include "lib_mmi/wstring.h"

class EditStyleIC {
public:
    virtual ~EditStyleIC() = default;
    virtual const WStringC& getAllowedChars(const char* i_pCurrent) = 0;
    virtual char getFillChar(const char* i_pCurrent) const = 0;
    virtual bool isClear(const char* i_pCurrent) const = 0;
    virtual EditSegmentC* getSegment(const char* i_pCurrent) const = 0;
    virtual EditSegmentC* getNextSegment(const char* i_pCurrent) const = 0;
    virtual BufC* getSegmentBuf(const char* i_pCurrent) = 0;
    virtual int getPosInSegment(const char* i_pCurrent) const = 0;
    virtual bool insertChar(char i_c, const char* i_pCurrent, bool i_bBefore) = 0;
    virtual bool deleteChar(const char* i_pCurrent) = 0;
    virtual bool isValid() const = 0;
    virtual std::uint16_t getNumSegments() const = 0;
    virtual std::uint16_t getMaxLength() const = 0;
    virtual std::uint16_t getMinLength() const = 0;
    virtual int getSegmentNo(const char* i_pCurrent) const = 0;
};

class EditStyleC : public EditStyleIC {
public:
    static constexpr std::uint16_t MAXNUM_SEGS = 10;
    // Longest segment an insert can handle.
    static constexpr int MAX_SEGLEN = 99;

    // i_editBuf: the characters the segments are laid over.
    EditStyleC(BufC i_editBuf, std::uint16_t i_numSegs);
    EditStyleC(const EditStyleC&) = delete;
    EditStyleC& operator=(const EditStyleC&) = delete;
    ~EditStyleC() override;

    // Both arrays hold getNumSegments() entries and outlive the style; a
    // null segment takes no room, a null constraint allows anything.
    void setSegments(EditSegmentC** i_pSegPtr, EditConstraintIC** i_pConstraintPtr);
    // Recomputes where each segment lies from the current lengths.
    void layoutSegments();

    // " " outside every segment or without a constraint.
    const WStringC& getAllowedChars(const char* i_pCurrent) override;
    // 0 when there is none.
    char getFillChar(const char* i_pCurrent) const override;
    bool isClear(const char* i_pCurrent) const override;
    // None for a position outside every segment.
    EditSegmentC* getSegment(const char* i_pCurrent) const override;
    // The segment right of the position's; the first one for a position
    // outside every segment.
    EditSegmentC* getNextSegment(const char* i_pCurrent) const override;
    BufC* getSegmentBuf(const char* i_pCurrent) override;
    // -1 outside every segment.
    int getPosInSegment(const char* i_pCurrent) const override;
    // Puts c before or after the position. A full segment that starts with
    // '0' drops that zero to make room. False, with the buffer unchanged,
    // when the segment is full or read-only or its constraint refuses.
    bool insertChar(char i_c, const char* i_pCurrent, bool i_bBefore) override;
    // Removes the character at the position and leaves a blank at the
    // buffer's first character; false at the segment's minimum length.
    bool deleteChar(const char* i_pCurrent) override;
    bool isValid() const override;
    std::uint16_t getNumSegments() const override { return m_NUMSEGS; }
    std::uint16_t getMaxLength() const override;
    std::uint16_t getMinLength() const override;
    // -1 outside every segment.
    int getSegmentNo(const char* i_pCurrent) const override;

    std::uint16_t getCurrLength() const;

private:
    // Entries of the arrays that may be read: the count, bounded by the
    // room of m_segBuf.
    int usableSegs() const;
    int findSegNo(const char* i_pCurrent) const;
    EditSegmentC* segmentAt(int i_segNo) const;
    EditConstraintIC* constraintAt(const char* i_pCurrent, BufC& o_segBuf) const;
    bool checkEditPre(const char* i_pCurrent) const;
    // Moves the characters from the buffer's first one up to i_last one
    // place to the left; the first character is lost.
    void shiftLeft(char* i_pLast);
    void shiftRight(char* i_pLast);

    BufC m_EDBUF;
    std::uint16_t m_NUMSEGS;
    EditSegmentC** m_pSegPtr = NULL;
    EditConstraintIC** m_pConstraintPtr = NULL;
    BufC m_segBuf[MAXNUM_SEGS];
    WStringC m_strAllowed;
};
