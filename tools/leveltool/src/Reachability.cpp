#include "Rules.h"

void CheckReachability(CheckContext&) {}
