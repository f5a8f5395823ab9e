// The element records of the current job as the alignment entry dialogs
// see them: walked in storage order with the busy indicator shown, the last
// element of the alignment, and the store of one element that first removes
// every element at or beyond its chainage.
#pragma once

#include <cstdint>
#include <functional>

#include "lib_fld/fs_road.h"

// The key text of an element: its start chainage with three decimals.
struct RodKeyS {
    explicit RodKeyS(double i_chainage);
    char m_sz[32];
};

// The chainage an element's key text gives.
double rodChainageOf(const FSRoadElementC& i_element);

// Calls i_visit for every live element record of job i_pcJob, in storage
// order; the number visited.
int rodForEachElement(const char* i_pcJob, const std::function<void(const FSRoadElementC&)>& i_visit);

// The element with the greatest chainage (of equal ones the first stored);
// false when there is none.
bool rodFindLastElement(const char* i_pcJob, FSRoadElementC& o_last);

// Deletes, from the end backwards, every element at or beyond i_chainage,
// then stores the element; false when the record layer refused it (and
// told so).
bool rodStoreElement(const char* i_pcJob, double i_chainage, int i_type, double i_radius, double i_north,
                     double i_east, std::int16_t i_ipNumber);
