#include "Scripts/board/Block.h"

// Placeholder bodies; the piece's behaviour is being written.
void Block::Awake() {}
void Block::Start() {}
void Block::Down(tess::Vec2) {}
void Block::Drag(tess::Vec2) {}
void Block::Up() {}
bool Block::CheckAbilitiInMatrixBlock(int, int) const { return false; }
std::vector<BPoint> Block::GetMatrixWorld(int, int) const { return {}; }
void Block::SetTransform(tess::Vec3, tess::Vec3) {}
void Block::SetTransform(float, float) {}
void Block::SetColors(bool v) { isVisible = v; }
void Block::SetSprites() {}
void Block::ScaleChild(float) {}
GameData::BlockData Block::GetBlockData() const { return {id, idPosInBot, idSprite}; }
void Block::SetMove() {}
void Block::SendHome() {}
void Block::DeriveShape() {}
