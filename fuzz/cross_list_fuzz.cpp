// The cross-promotion product list.
#include "AdController/CrossProm/Scripts/ProductEntity.h"
#include "fuzz/FuzzSupport.h"

// Products are checked whether usable or not, so IsWebClip also runs on those that Usable turns
// down.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto list = ProductEntity::ParseList(std::string(tess::fuzz::Bytes(data, size)), &error);
    tess::fuzz::Require(list.has_value() || !error.empty(), "a refused list says why");
    if (!list) return 0;
    for (const ProductEntity& p : *list) {
        // Declared per product, so an earlier product's reason cannot satisfy the check.
        std::string why;
        if (!p.Usable(&why)) tess::fuzz::Require(!why.empty(), "an unusable product says why");
        (void)p.IsWebClip();
    }
    return 0;
}
