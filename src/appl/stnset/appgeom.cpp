/*
 * Backs the in-memory point, station and job values with fixed-size text fields and asserted
 * access. Incoming texts pass through copyText, which leaves a zero in the last byte; isValid
 * later looks for a zero in each text, so the assertions in the accessors notice a field that lost
 * its terminator. Copy construction checks the source and then the new object, while the defaulted
 * assignments copy without a check.
 */
#include "appl/stnset/appgeom.h"

namespace appgeom {

// Clearing all 18 bytes and then copying at most 17 keeps the last byte zero: a text of 20
// characters is stored as its first 17. i_pzText must not point into o_text, which is wiped before
// the text is read.
void copyText(TextT& o_text, const char* i_pzText)
{
    std::memset(o_text, 0, TEXT_SIZE);
    if (i_pzText != nullptr) {
        std::strncpy(o_text, i_pzText, TEXT_SIZE - 1);
    }
}

// The search is bounded by TEXT_SIZE, so a field without a terminator is reported rather than read
// past its end.
bool isTerminated(const TextT& i_text)
{
    return std::memchr(i_text, '\0', TEXT_SIZE) != nullptr;
}

} // namespace appgeom

using appgeom::copyText;

AppCoordPointC::AppCoordPointC(const AppCoordPointC& i_rCoordPoint) : AppPointT(i_rCoordPoint)
{
    QUARLO_ASSERT(true == i_rCoordPoint.isValid ());
    QUARLO_ASSERT(true == isValid ());
}

AppStationC::AppStationC(const AppStationC& i_rStation)
    : AppPointT(i_rStation), m_instrumentHeight(i_rStation.m_instrumentHeight)
{
    QUARLO_ASSERT(true == i_rStation.isValid ());
    QUARLO_ASSERT(true == isValid ());
}

void AppStationC::setPointId(const char* i_pzStationId)
{
    QUARLO_ASSERT(true == isValid ());
    QUARLO_ASSERT(NULL != i_pzStationId);
    copyText(m_pointId, i_pzStationId);
}

double AppStationC::getInstrumentHeight() const
{
    QUARLO_ASSERT(true == isValid ());
    return m_instrumentHeight;
}

void AppStationC::setInstrumentHeight(double i_height)
{
    QUARLO_ASSERT(true == isValid ());
    m_instrumentHeight = i_height;
}

AppJobC::AppJobC(const AppJobC& i_rJob) : JobIC(i_rJob), m_jobNumber(i_rJob.m_jobNumber), m_dateTime(i_rJob.m_dateTime)
{
    QUARLO_ASSERT(true == i_rJob.isValid ());
    // A text field added to the class has to be copied here by hand too; the defaulted assignment
    // takes it along by itself.
    std::memcpy(m_jobName, i_rJob.m_jobName, appgeom::TEXT_SIZE);
    std::memcpy(m_operatorName, i_rJob.m_operatorName, appgeom::TEXT_SIZE);
    std::memcpy(m_description, i_rJob.m_description, appgeom::TEXT_SIZE);
    QUARLO_ASSERT(true == isValid ());
}

const char* AppJobC::getJobName() const
{
    QUARLO_ASSERT(true == isValid ());
    return m_jobName;
}

std::int32_t AppJobC::getJobNumber() const
{
    QUARLO_ASSERT(true == isValid ());
    return m_jobNumber;
}

void AppJobC::setJobName(const char* i_pzJobName)
{
    QUARLO_ASSERT(true == isValid ());
    QUARLO_ASSERT(NULL != i_pzJobName);
    copyText(m_jobName, i_pzJobName);
}

// Job number and date take no part in the check.
bool AppJobC::isValid() const
{
    return JobIC::isValid() && appgeom::isTerminated(m_jobName) && appgeom::isTerminated(m_operatorName) &&
           appgeom::isTerminated(m_description);
}

void AppJobC::setJobNumber(std::int32_t i_number)
{
    QUARLO_ASSERT(true == isValid ());
    m_jobNumber = i_number;
}

const char* AppJobC::getOperatorName() const
{
    QUARLO_ASSERT(true == isValid ());
    return m_operatorName;
}

const char* AppJobC::getDescription() const
{
    QUARLO_ASSERT(true == isValid ());
    return m_description;
}

DateTimeC AppJobC::getDateTime() const
{
    QUARLO_ASSERT(true == isValid ());
    return m_dateTime;
}

void AppJobC::setOperatorName(const char* i_pzOperatorName)
{
    QUARLO_ASSERT(true == isValid ());
    QUARLO_ASSERT(NULL != i_pzOperatorName);
    copyText(m_operatorName, i_pzOperatorName);
}

void AppJobC::setDescription(const char* i_pzDescription)
{
    QUARLO_ASSERT(true == isValid ());
    QUARLO_ASSERT(NULL != i_pzDescription);
    copyText(m_description, i_pzDescription);
}

void AppJobC::setDateTime(const DateTimeC& i_dateTime)
{
    QUARLO_ASSERT(true == isValid ());
    m_dateTime = i_dateTime;
}
