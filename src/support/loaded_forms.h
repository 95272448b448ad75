#pragma once
// The program's list of loaded windows, in the order they were loaded. A window registers
// itself when it loads and leaves the list when it unloads; the exit routine unloads them all.
#include <functional>
#include <string>
#include <vector>

namespace kv {

class Loaded_Forms {
public:
    struct Entry {
        const void* id;
        std::string name;
        std::function<void()> unload;  // runs the window's query-unload and unload, then removes it
    };

    static void Add(const void* id, std::string name, std::function<void()> unload);
    static void Remove(const void* id);
    static std::vector<Entry> List();
    static size_t Count();
    static void Clear();  // tests only
};

// A member that keeps its window in the list for as long as it lives.
class Loaded_Form_Registration {
public:
    Loaded_Form_Registration(const void* id, std::string name, std::function<void()> unload) : id_(id) {
        Loaded_Forms::Add(id, std::move(name), std::move(unload));
    }
    ~Loaded_Form_Registration() { Loaded_Forms::Remove(id_); }
    Loaded_Form_Registration(const Loaded_Form_Registration&) = delete;
    Loaded_Form_Registration& operator=(const Loaded_Form_Registration&) = delete;

private:
    const void* id_;
};

}  // namespace kv
