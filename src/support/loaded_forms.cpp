/*
 * Keeps one program-wide list of window entries, with at most one entry for an id.
 */
#include "support/loaded_forms.h"

#include <algorithm>

namespace kv {

namespace {
// Created on first use, so it is ready even for a registration made during static initialisation.
std::vector<Loaded_Forms::Entry>& entries() {
    static std::vector<Loaded_Forms::Entry> list;
    return list;
}
}  // namespace

void Loaded_Forms::Add(const void* id, std::string name, std::function<void()> unload) {
    // A window added again moves to the end of the list.
    Remove(id);
    entries().push_back({id, std::move(name), std::move(unload)});
}

void Loaded_Forms::Remove(const void* id) {
    auto& list = entries();
    list.erase(std::remove_if(list.begin(), list.end(), [id](const Entry& e) { return e.id == id; }), list.end());
}

// Gives a copy, so unload functions may remove entries while the caller walks it.
std::vector<Loaded_Forms::Entry> Loaded_Forms::List() { return entries(); }
size_t Loaded_Forms::Count() { return entries().size(); }
void Loaded_Forms::Clear() { entries().clear(); }

}  // namespace kv
