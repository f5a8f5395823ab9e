// The Pomu writer: the current job, or the active code list, as Pomu text on
// the serial line, one section per call of PomuWriterC::write. Every line is
// composed in sioLineBuffer and sent with sioSendLine.
#pragma once

#include <cstdint>

#include "lib_fld/fs_code.h"
#include "lib_fld/fs_index.h"
#include "lib_fld/fs_item.h"

// The mode word of a Pomu transfer, shared by the writer and the import:
// set for the duration of one call, 0 otherwise.
extern std::uint16_t g_usPomuMode;
constexpr std::uint16_t POMU_MODE_JOB_HEADER = 1;
constexpr std::uint16_t POMU_MODE_POINTS = 2;
constexpr std::uint16_t POMU_MODE_CODELIST = 4;
constexpr std::uint16_t POMU_MODE_CODES = 8;
constexpr std::uint16_t POMU_MODE_ATTRIBUTES = 16;

// The code-list template id, kept as double system value 427.
std::int16_t setCodeListTemplateId(std::uint16_t i_usId);
std::int16_t getCodeListTemplateId(std::uint16_t* o_pId);

// The rows of one record source of the POINTS table (and of THEMINFO,
// ANNOTATIONS and SETUP): the records of one type in the current job.
class PomuPointCursorC {
public:
    // The sources of the POINTS table, by the writer's variant.
    enum SourceT : std::int32_t {
        FIXED_POINTS = 0,
        MEASUREMENTS = 1,
        STATIONS = 2,
        FST_POINTS = 6,
        HGT_POINTS = 7,
        ORI_POINTS = 8,
        STAKEOUT_POINTS = 9,
        // The rows of the measurements variant: measurements and the hidden
        // points computed from them, in file order.
        MEASURED_POINTS = 10,
    };

    PomuPointCursorC(const char* i_pJobName, std::int32_t i_lSource, int i_nDeletedFilter);
    bool isValid() const;

    // Whether the job has records of the source at all.
    bool hasRecords() const { return m_bHasRecords; }
    bool isAtEnd() const;
    void next();
    void rewind();
    // Reads the current record into the row fields; false when it does not
    // restore or is deleted.
    bool readRow();
    FSAddressC current() const { return m_records.current(); }

    std::int32_t m_lPointNo = 0;
    char m_szPointId[FSItemC::TEXT_SIZE] = {};
    double m_dEast = 0.0;
    double m_dNorth = 0.0;
    double m_dElevation = 0.0;
    double m_dInstrHeight = 0.0;
    char m_szDate[32] = {};
    char m_szCode[FSItemC::TEXT_SIZE] = {};

private:
    std::int32_t m_lSource;
    FSIndexIteratorC m_records;
    bool m_bHasRecords = false;
};

// The entries of the active code list.
class PomuCodeCursorC {
public:
    PomuCodeCursorC();
    bool isValid() const;

    bool isAtEnd() const;
    void next();
    // The current entry; false when it does not restore or is deleted.
    bool readEntry();

    FSCodeListEntryC m_entry;
    // The code with every double quote escaped, at most 33 characters.
    char m_szCode[34] = {};

private:
    FSCodeIteratorC m_codes;
};

// What the INSTRUMENTS and CONFIGS rows say about the instrument.
class PomuInstrumentCursorC {
public:
    explicit PomuInstrumentCursorC(const char* i_pJobName);
    bool isValid() const;

    bool hasMeasurements() const { return m_bHasMeasurements; }

    char m_szName[19] = {};
    std::int32_t m_lTheoNo = 0;
    std::int32_t m_lEdmNo = 0;
    std::int32_t m_lVType = 0;
    char m_szDate[32] = {};
    double m_dAddConst = 0.0;
    FSIndexIteratorC m_measurements;

private:
    bool m_bHasMeasurements = false;
};

// The walk of METEO over the measurements, one row per station and
// correction record.
class PomuMeteoCursorC {
public:
    explicit PomuMeteoCursorC(const char* i_pJobName);
    bool isValid() const;

    bool hasStations() const { return m_bHasStations; }

    std::int32_t m_lLastStation = -1;
    char m_szStnId[FSItemC::TEXT_SIZE] = {};
    char m_szDate[32] = {};
    double m_dDryTemp = 0.0;
    double m_dAtmPress = 0.0;
    double m_dRefCoeff = 0.0;

private:
    bool m_bHasStations = false;
};

class PomuWriterC {
public:
    PomuWriterC() = delete;

    // The POINTS variant of THEMINFO and ANNOTATIONS, and the variant of a
    // code-list export.
    static constexpr std::int32_t VARIANT_THEMINFO = 4;
    static constexpr std::int32_t VARIANT_CODELIST = 5;

    // Sizes of the tables that CONFIGS and METEO keep.
    static constexpr std::uint16_t MAX_CONFIGS = 1000;
    static constexpr std::uint16_t MAX_METEO = 100;

    // Writes section i_ulSection (0, 4, 29, 37, 40, 41, 43; any other writes
    // nothing); i_bBegin and i_bEnd add the enclosing section's lines.
    // Answers the Pomu error word, cleared at the start.
    static std::uint16_t write(std::uint32_t i_ulSection, std::int32_t i_lVariant, bool i_bBegin, bool i_bEnd);

    // The fixed opening and closing lines of section i_ulSection.
    static std::int16_t beginSection(std::uint32_t i_ulSection);
    static std::int16_t endSection(std::uint32_t i_ulSection);

private:
    static std::int16_t writeHeader();
    static std::int16_t writeDefinitions();
    static std::int16_t writePoints(std::int32_t i_lVariant, bool i_bBegin, bool i_bEnd);
    static std::int16_t writeThemInfo();
    static std::int16_t writeMeteo();
    static std::int16_t writeInstruments();
    static std::int16_t writeConfigs();
    static std::int16_t writeSetups();
};
