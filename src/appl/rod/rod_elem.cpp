#include "appl/rod/rod_elem.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "appl/com/com_curjob.h"
#include "appl/rod/rod_glob.h"
#include "lib_mmi/busyadg.h"

RodKeyS::RodKeyS(double i_chainage)
{
    std::snprintf(m_sz, sizeof m_sz, "%.3lf", i_chainage);
}

double rodChainageOf(const FSRoadElementC& i_element)
{
    return std::atof(i_element.getPtId());
}

int rodForEachElement(const char* i_pcJob, const std::function<void(const FSRoadElementC&)>& i_visit)
{
    FSRoadElementIteratorC records;
    records.start(i_pcJob, "*", FSItemC::FS_ROAD_ELEMENT);
    BusyStateAdgC busy(RoadDataC::ADG_BUSY);
    busy.setState(BusyStateAdgC::STATE_LONG_BUSY);
    const int total = records.total();
    int visited = 0;
    FSRoadElementC element;
    for (int i = 0; i < total; ++i, records.next()) {
        if (!element.restore(records.current()) || element.isLogDeleted()) {
            continue;
        }
        ++visited;
        i_visit(element);
    }
    return visited;
}

bool rodFindLastElement(const char* i_pcJob, FSRoadElementC& o_last)
{
    // From a sentinel below every chainage; a tie keeps the first met.
    double last = -1.0;
    rodForEachElement(i_pcJob, [&](const FSRoadElementC& i_element) {
        const double chainage = rodChainageOf(i_element);
        if (chainage > last) {
            last = chainage;
            o_last = i_element;
        }
    });
    return last >= 0.0;
}

bool rodStoreElement(const char* i_pcJob, double i_chainage, int i_type, double i_radius, double i_north,
                     double i_east, std::int16_t i_ipNumber)
{
    // Chainages compare as their key texts give them.
    const RodKeyS key(i_chainage);
    const double chainage = std::atof(key.m_sz);
    // The elements from this chainage on are replaced by the new one: they
    // go only once it is stored, so that a full job keeps them.
    std::vector<FSRoadElementC> replaced;
    rodForEachElement(i_pcJob, [&](const FSRoadElementC& i_element) {
        if (chainage <= rodChainageOf(i_element)) {
            replaced.push_back(i_element);
        }
    });
    if (!storeRoadElement(WStringC(key.m_sz), WStringC(i_pcJob), i_type, i_radius, i_north, i_east, i_ipNumber)
             .isValid()) {
        return false;
    }
    bool bDeleted = true;
    for (FSRoadElementC& element : replaced) {
        bDeleted = element.logDelete() && bDeleted;
    }
    return bDeleted;
}
