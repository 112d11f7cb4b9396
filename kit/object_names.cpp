/*
 * Hands the shared lookups to the content check's table as a side effect of initialising kListed.
 */
#include "kit/object_names.h"

#include "kit/object_lookup.h"

namespace bramblet {
namespace {

using namespace kit_names;

const bool kListed = ListObjectLookups({
    {"scenes/MainScene", kCanvas},
    {"scenes/MainScene", kPopUpRate},
    {"prefabs/PopUpRate", kPopUpRate},
});

}  // namespace
}  // namespace bramblet
