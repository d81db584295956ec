/*
 * Passes each static preference call on to the store of the engine that Engine::Get() answers
 * with, handing keys, defaults and results through unchanged and keeping no state here.
 */
#include "engine/prefs/Prefs.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PrefStore.h"

// Asked for again on each call instead of being kept, so calls follow whichever engine is current
// at that moment.
static PrefStore& Store() {
    return Engine::Get().prefs();
}

int Prefs::GetInt(const std::string& key, int def) {
    return Store().GetInt(key, def);
}
float Prefs::GetFloat(const std::string& key, float def) {
    return Store().GetFloat(key, def);
}
std::string Prefs::GetString(const std::string& key, const std::string& def) {
    return Store().GetString(key, def);
}
void Prefs::SetInt(const std::string& key, int value) {
    Store().SetInt(key, value);
}
void Prefs::SetFloat(const std::string& key, float value) {
    Store().SetFloat(key, value);
}
void Prefs::SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
}
bool Prefs::HasKey(const std::string& key) {
    return Store().HasKey(key);
}
void Prefs::DeleteKey(const std::string& key) {
    Store().DeleteKey(key);
}
void Prefs::DeleteAll() {
    Store().DeleteAll();
}
void Prefs::Save() {
    Store().Save();
}
