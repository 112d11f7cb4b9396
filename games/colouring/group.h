#pragma once
// Tintwell.Group: one page of the colouring book's album table (the shared pager's page).

#include "kit/pager_group.h"

namespace Tintwell {

class Group : public bramblet::PagerGroup {};

}  // namespace Tintwell
