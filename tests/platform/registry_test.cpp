/*
 * Checks the registry calls against two stores, one that lives in memory and one that is kept in a
 * file. Each call answers with a Windows error code and hands its result back through an argument,
 * so the tests assert success before they look at the data. The file tests work in a temporary
 * folder and either open the same path again or read its raw bytes to see what was stored.
 */
#include "platform/registry.h"

#include <QTemporaryDir>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace kv::platform {
namespace {

// Read in binary so that the bytes compare exactly. A file that cannot be opened gives an empty
// string, not a failure.
std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(MemoryRegistry, NamesIgnoreLetterCaseAndParentsComeIntoBeing) {
    MemoryRegistry r;
    EXPECT_EQ(r.open_key(HKEY_CLASSES_ROOT, "qd2_ext\\shell"), ERROR_FILE_NOT_FOUND);
    // Setting a value creates the keys on its path, so the shell key that was not found just
    // before opens afterwards, although only the command key was written.
    EXPECT_EQ(r.set_value(HKEY_CLASSES_ROOT, "qd2_ext\\shell\\open\\command", "", Registry_String("\"kv\" \"%1\"")),
              ERROR_SUCCESS);
    EXPECT_EQ(r.open_key(HKEY_CLASSES_ROOT, "QD2_EXT\\Shell"), ERROR_SUCCESS);
    RegistryData data;
    // Other letter case and a trailing backslash lead to the same key. The empty name is the key's
    // default value.
    ASSERT_EQ(r.query_value(HKEY_CLASSES_ROOT, "qd2_ext\\SHELL\\open\\command\\", "", data), ERROR_SUCCESS);
    EXPECT_EQ(data, Registry_String("\"kv\" \"%1\""));
    EXPECT_EQ(r.query_value(HKEY_CLASSES_ROOT, "qd2_ext", "missing", data), ERROR_FILE_NOT_FOUND);
    std::vector<std::string> names;
    ASSERT_EQ(r.subkey_names(HKEY_CLASSES_ROOT, "qd2_ext\\shell", names), ERROR_SUCCESS);
    // Only direct children are listed, so the command key one level further down is not among
    // them.
    EXPECT_EQ(names, std::vector<std::string>{"open"});
}

TEST(MemoryRegistry, KeysWithSubkeysStayAndUnknownRootsAreRefused) {
    MemoryRegistry r;
    r.create_key(HKEY_CURRENT_USER, "a\\b");
    // A tree has to be deleted from its leaves upwards: b first, then a, which is refused as long
    // as b is there.
    EXPECT_EQ(r.delete_key(HKEY_CURRENT_USER, "a"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(r.delete_key(HKEY_CURRENT_USER, "a\\b"), ERROR_SUCCESS);
    EXPECT_EQ(r.delete_key(HKEY_CURRENT_USER, "a"), ERROR_SUCCESS);
    // An unknown root has an error of its own, different from a missing key, for opening and
    // writing alike.
    EXPECT_EQ(r.open_key(12345, "a"), ERROR_INVALID_HANDLE);
    EXPECT_EQ(r.set_value(12345, "a", "v", Registry_Number(1)), ERROR_INVALID_HANDLE);
    r.put_string(HKEY_CURRENT_USER, "c", "Name", "x");
    EXPECT_EQ(r.delete_value(HKEY_CURRENT_USER, "c", "NAME"), ERROR_SUCCESS);
    EXPECT_EQ(r.delete_value(HKEY_CURRENT_USER, "c", "NAME"), ERROR_FILE_NOT_FOUND);
}

TEST(Registry, NoOtherComputersRegistryIsReached) {
    MemoryRegistry memory;
    for (Registry* store : {static_cast<Registry*>(&memory), &Registry::real()}) {
        EXPECT_EQ(store->connect_machine("", HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
        // A named computer is refused even with a valid root, while the empty name above succeeds.
        EXPECT_EQ(store->connect_machine("\\\\SERVER", HKEY_LOCAL_MACHINE), ERROR_BAD_NETPATH);
        EXPECT_EQ(store->connect_machine("", 12345), ERROR_INVALID_HANDLE);
    }
}

TEST(FileRegistry, WhatIsWrittenIsThereForTheNextStore) {
    QTemporaryDir folder;
    const std::string path = folder.filePath("Kelvaron.registry").toStdString();
    {
        // This store is gone before the next one opens the same path, so what is read back has
        // outlived the object that wrote it.
        FileRegistry r(path, false);
        ASSERT_EQ(r.set_value(HKEY_CLASSES_ROOT, ".qd2", "", Registry_String("qd2_ext")), ERROR_SUCCESS);
        ASSERT_EQ(r.set_value(HKEY_CURRENT_USER, "Software\\Kv", "count", Registry_Number(7)), ERROR_SUCCESS);
    }
    FileRegistry again(path, false);
    RegistryData data;
    ASSERT_EQ(again.query_value(HKEY_CLASSES_ROOT, ".QD2", "", data), ERROR_SUCCESS);
    EXPECT_EQ(data, Registry_String("qd2_ext"));
    ASSERT_EQ(again.query_value(HKEY_CURRENT_USER, "software\\kv", "COUNT", data), ERROR_SUCCESS);
    EXPECT_EQ(data, Registry_Number(7));
}

TEST(FileRegistry, TheDriverListNamesTheDVDecoderOnlyWhenThereIsOneAndNeverStoresIt) {
    QTemporaryDir folder;
    const std::string path = folder.filePath("Kelvaron.registry").toStdString();
    FileRegistry with(path, true);
    RegistryData data;
    for (const std::string& name : DV_Decoder_Value_Names()) {
        ASSERT_EQ(with.query_value(HKEY_LOCAL_MACHINE, Drivers32_Key, name, data), ERROR_SUCCESS) << name;
        EXPECT_EQ(data.type, REG_SZ);
        EXPECT_GT(data.bytes.size(), 1u);
    }
    // An unrelated value is written to make the store save, and the driver names must not get into
    // the file with it.
    with.set_value(HKEY_CURRENT_USER, "x", "y", Registry_Number(1));
    EXPECT_EQ(file_text(path).find("vidc."), std::string::npos);

    FileRegistry without(path, false);
    // Without a decoder the key itself still opens; only its values are missing.
    EXPECT_EQ(without.open_key(HKEY_LOCAL_MACHINE, Drivers32_Key), ERROR_SUCCESS);
    EXPECT_EQ(without.query_value(HKEY_LOCAL_MACHINE, Drivers32_Key, "vidc.dvsd", data), ERROR_FILE_NOT_FOUND);
    std::vector<std::string> names;
    EXPECT_EQ(with.value_names(HKEY_LOCAL_MACHINE, Drivers32_Key, names), ERROR_SUCCESS);
    EXPECT_THAT(names, ::testing::UnorderedElementsAreArray(DV_Decoder_Value_Names()));
}

TEST(FileRegistry, AFileThatIsNotAStoreIsNeitherReadNorOverwritten) {
    QTemporaryDir folder;
    const std::string path = folder.filePath("Kelvaron.registry").toStdString();
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the store opens it.
    std::ofstream(path) << "not a store";
    FileRegistry r(path, false);
    RegistryData data;
    EXPECT_EQ(r.query_value(HKEY_CLASSES_ROOT, ".qd2", "", data), ERROR_CANTREAD);
    EXPECT_EQ(r.set_value(HKEY_CLASSES_ROOT, ".qd2", "", Registry_String("qd2_ext")), ERROR_CANTWRITE);
    EXPECT_EQ(file_text(path), "not a store");
}

}  // namespace
}  // namespace kv::platform
