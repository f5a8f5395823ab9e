// The records of the jobs' measurement files, optionally only those whose
// point id matches a pattern ('*' stands for any one character). The record
// layer finds the current station and orientation with it, the record lists
// and searches their points. Records of every type are tested: those that
// carry a point id keep it right after the common record header.
#pragma once

#include "lib_fld/fs_job.h"

class FSPointIdIteratorC : public FSJobItemIteratorC {
public:
    static constexpr int PATTERN_MAXLEN = 16;

    FSPointIdIteratorC();
    ~FSPointIdIteratorC() override;

    // Only 'MEAS' files; a job name set before stays in force.
    void start(bool i_bAtEnd) override;
    bool accept(const FSAddressC& i_address) const override;

    // At most the first 16 characters; the empty text (or none) switches the
    // test off. The position and the total are counted afresh.
    void setPointIdPattern(const char* i_pPattern);

    // The point id stored at byte 7 of the record, read only within the
    // record's bytes; false when there is no terminated id of at most 16
    // characters there.
    static bool readPointId(const FSAddressC& i_address, char (&o_id)[PATTERN_MAXLEN + 1]);

protected:
    bool acceptKey(std::string& io_key) const override;
    int acceptFromIndex(const FSFileIndexC& i_index, int i_nOrdinal, std::uint16_t i_nFlags) const override;
    bool candidateOrdinals(const FSFileIndexC& i_index, std::vector<int>& o_ordinals) const override;

private:
    // The same from a record already read.
    static bool readPointId(const std::uint8_t* i_pData, int i_nLength, char (&o_id)[PATTERN_MAXLEN + 1]);

private:
    bool m_bPatternSet = false;
    int m_nPatternLength = 0;
    // The pattern is wildcards only: every whole id matches it.
    bool m_bAnyId = false;
    char m_szPattern[PATTERN_MAXLEN + 1] = {};
};
