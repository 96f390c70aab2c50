// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One overview picture of the whole art set: every picture with its cells pulled apart by a
// grid line, frame numbers above and row meanings beside.

#include <vector>

#include "Picture.h"

Canvas BuildContactSheet(const std::vector<Picture>& pictures);
