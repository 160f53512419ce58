#pragma once
#include <vector>

#include "asset_store.h"

namespace assetgen {

// Every sound effect into Sounds/ and both music loops into Music/.
void makeSounds(std::vector<GeneratedFile>& out);
void makeMusic(std::vector<GeneratedFile>& out);

}  // namespace assetgen
