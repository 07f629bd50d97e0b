/*
 * Forwards static calls to the preference store of the current world. The world is looked up on
 * each call, so the same call reaches another store once another world is current; with no world,
 * World::Current ends the program.
 */
#include "platform/engine/Preferences.h"

#include "platform/engine/World.h"
#include "platform/prefs/PreferenceStore.h"

namespace Engine {

namespace {
PreferenceStore& Store() {
    return World::Current().Preferences();
}
}  // namespace

int Preferences::GetInt(std::string_view k, int d) {
    return Store().GetInt(k, d);
}
float Preferences::GetFloat(std::string_view k, float d) {
    return Store().GetFloat(k, d);
}
std::string Preferences::GetString(std::string_view k, std::string_view d) {
    return Store().GetString(k, d);
}
void Preferences::SetInt(std::string_view k, int v) {
    Store().SetInt(k, v);
}
void Preferences::SetFloat(std::string_view k, float v) {
    Store().SetFloat(k, v);
}
void Preferences::SetString(std::string_view k, std::string_view v) {
    Store().SetString(k, v);
}
bool Preferences::HasKey(std::string_view k) {
    return Store().HasKey(k);
}
void Preferences::DeleteKey(std::string_view k) {
    Store().DeleteKey(k);
}
void Preferences::DeleteAll() {
    Store().DeleteAll();
}
// World flushes the store itself before a scene load and at its end; this forces it sooner.
bool Preferences::Save() {
    return Store().Flush();
}

}  // namespace Engine
