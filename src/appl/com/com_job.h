// The job side of the record layer: the current job, the jobs that still
// fit into the flash, and the code-list block.
#pragma once

// Makes sure the code list has its block: while the 'CODE' file holds no
// code-list record at all (deleted ones included) and a block is free, an
// empty entry is stored and deleted at once. Jobs then cannot take the last
// block that the code list needs.
void checkCodeListBlock();

// The number of jobs in memory; bit 0x8000 set would mark an error.
short getNumberOfJobs();
