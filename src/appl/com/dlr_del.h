// Taking back the record stored last: measure and record and the three-page
// program may logically delete the measurement or point code they stored
// last in the current job, after a confirmation; a deleted measurement's
// point id becomes the current point id again. Every outcome is a box.
#pragma once

void deleteLastRecord(char i_applId);
