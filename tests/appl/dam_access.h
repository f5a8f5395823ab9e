// What the data-manager tests of jobs, fixed points, codes and memory share:
// texts typed straight into a form (the keypad types digits only), and the
// records of a job counted and read back.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "appl/dam/dam_code.h"
#include "appl/dam/dam_fix.h"
#include "appl/dam/dam_job.h"
#include "dam_fixture.h"
#include "lib_fld/fs_job.h"
#include "lib_mmi/wstring.h"

struct DamTestAccess {
    static DialogAdgC* active()
    {
        auto* const pDam = dynamic_cast<DamApplC*>(YantelC::getInstance()->getActiveAppl());
        return pDam != nullptr ? pDam->getActiveDlg() : nullptr;
    }
    static DamEvd12DlgC* newJob() { return dynamic_cast<DamEvd12DlgC*>(active()); }
    static DamEvd22DlgC* newPoint() { return dynamic_cast<DamEvd22DlgC*>(active()); }
    static DamEvd42DlgC* newCode() { return dynamic_cast<DamEvd42DlgC*>(active()); }
    // A default confirmed in the new-code dialog: into the field and the
    // working record, as the dialog takes it.
    static void setDefault(unsigned i_index, const char* i_pcText)
    {
        newCode()->m_defaults[i_index] = WStringC(i_pcText);
        newCode()->m_pRecord->setAttributeDefault(i_index, i_pcText);
        newCode()->m_bChanged = true;
    }
    static std::string codeShown() { return text(newCode()->m_code); }
    static std::string descriptionShown() { return text(newCode()->m_description); }
    static std::string defaultShown(int i_index) { return text(newCode()->m_defaults[i_index]); }
    static DamEvd23DlgC* edit() { return dynamic_cast<DamEvd23DlgC*>(active()); }

    static void setJobName(const char* i_pcName) { newJob()->m_jobName = WStringC(i_pcName); }
    static void setNote(const char* i_pcNote) { newJob()->m_note1 = WStringC(i_pcNote); }
    // Point id, E, N, H and code of the new-point form; NAN leaves a value
    // unset.
    static void setPoint(const char* i_pcId, double i_east, double i_north, double i_height, const char* i_pcCode = "")
    {
        DamFixPointS& point = newPoint()->m_point;
        point.m_pointId = WStringC(i_pcId);
        point.m_east = std::isnan(i_east) ? HUGE_VAL : i_east;
        point.m_north = std::isnan(i_north) ? HUGE_VAL : i_north;
        point.m_height = std::isnan(i_height) ? HUGE_VAL : i_height;
        point.m_code = WStringC(i_pcCode);
    }
    static const DamFixPointS& newPointForm() { return newPoint()->m_point; }
    static std::string newPointJob() { return text(newPoint()->m_jobName); }
    static DamFixPointS& editForm() { return edit()->m_point; }

    static std::string text(const WStringC& i_text)
    {
        char buffer[WStringC::MAXLEN + 1] = {};
        i_text.getString(buffer, sizeof buffer);
        return buffer;
    }
};

namespace damtest {

// Records of the type in the job's measurement file, deleted ones hidden.
inline int records(const char* i_pcJob, std::uint8_t i_nType)
{
    FSJobItemIteratorC iter;
    iter.addTypeFilter(i_nType);
    iter.init(i_pcJob);
    return iter.total();
}

inline bool hasFile(const char* i_pcJob, std::uint32_t i_tag)
{
    FSItemIteratorC iter;
    iter.setFileType(i_tag);
    iter.setJobName(i_pcJob);
    iter.setDeletedFilter(FSItemIteratorC::SHOW_ALL);
    iter.start(false);
    return iter.total() > 0;
}

// The live fixed points of the id (case ignored) in the job.
inline int fixedPoints(const char* i_pcJob, const char* i_pcId)
{
    FSFixPtIteratorC points;
    points.findPtId(i_pcJob, i_pcId);
    return points.total();
}

inline FSAddressC storeFixedPoint(const char* i_pcJob, const char* i_pcId, double i_east = 1.0,
                                  const char* i_pcCode = "")
{
    FSFixedPointC point;
    point.setJobName(i_pcJob);
    point.setPtId(i_pcId);
    point.setEast(i_east);
    point.setNorth(2.0);
    point.setHeight(3.0);
    point.setCode(i_pcCode);
    return point.store() ? point.getRecId() : FSAddressC();
}

// A job with both files, as the data manager makes them.
inline void makeJob(const char* i_pcJob)
{
    FSJobInfoC header;
    header.setJobName(i_pcJob);
    ASSERT_TRUE(header.setFileTag(FSItemC::MEASUREMENT) && header.store());
    ASSERT_TRUE(header.setFileTag(FSItemC::FIXEDPOINT) && header.store());
}

} // namespace damtest
