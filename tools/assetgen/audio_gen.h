#pragma once
#include "asset_store.h"

namespace assetgen {

// Every sound effect into Sounds/ and both music loops into Music/.
void makeSounds(AssetStore& store);
void makeMusic(AssetStore& store);

}  // namespace assetgen
