/*
 * Passes typed reads and writes on to the engine's system preferences. The engine is looked up on
 * each call, so no store pointer is kept beyond the engine's life.
 */
#include "AdController/Script/util/PlayerPrefsHelper.h"

#include "engine/io/PrefStore.h"
#include "engine/scene/Engine.h"

namespace {
tess::PrefStore* Store() { return tess::Engine::instance ? &tess::Engine::instance->systemPrefs() : nullptr; }
}  // namespace

void PlayerPrefsHelper::clear() {
    // Empties the whole store, including keys written by others, such as the cross-promotion
    // panel's switch and last shown id.
    if (auto* s = Store()) s->DeleteAll();
}

int32_t PlayerPrefsHelper::GetInt(const std::string& key, int32_t defaultValue) {
    auto* s = Store();
    return s ? s->GetInt(key, defaultValue) : defaultValue;
}

void PlayerPrefsHelper::SetInt(const std::string& key, int32_t value) {
    if (auto* s = Store()) s->SetInt(key, value);
}

bool PlayerPrefsHelper::GetBool(const std::string& key, bool defaultValue) {
    // Any nonzero integer reads as true, so a 2 written through SetInt does too.
    return GetInt(key, defaultValue ? 1 : 0) != 0;
}

void PlayerPrefsHelper::SetBool(const std::string& key, bool value) { SetInt(key, value ? 1 : 0); }

float PlayerPrefsHelper::GetFloat(const std::string& key, float defaultValue) {
    auto* s = Store();
    return s ? s->GetFloat(key, defaultValue) : defaultValue;
}

void PlayerPrefsHelper::SetFloat(const std::string& key, float value) {
    if (auto* s = Store()) s->SetFloat(key, value);
}

std::string PlayerPrefsHelper::GetString(const std::string& key, const std::string& defaultValue) {
    auto* s = Store();
    return s ? s->GetString(key, defaultValue) : defaultValue;
}

void PlayerPrefsHelper::SetString(const std::string& key, const std::string& value) {
    if (auto* s = Store()) s->SetString(key, value);
}
