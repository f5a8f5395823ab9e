// The memory pools of the traverse program, one object each: its working
// state, its station result and each of its message boxes. The root brings
// them up with the other programs' pools and takes them down at the end,
// when each writes its report.
#pragma once

void trvStartPools();
void trvStopPools();
