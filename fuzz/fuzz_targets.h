#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

// The fuzz targets of the parsers of outside input. Each takes one input and returns what went
// wrong with a property that must hold for every input (a round trip that does not give back
// what it was given, a result outside its bounds); empty when all held. A crash or undefined
// behaviour is found by the sanitizers of the fuzzing build instead.
//
// The same functions run in the libFuzzer executables (fuzz/) and in the ordinary test run,
// which replays the inputs kept under tests/fuzz_corpus/<name>/.
namespace fuzz_targets {

using Entry = QString (*)(const std::uint8_t *data, std::size_t size);

QString data_file(const std::uint8_t *data, std::size_t size);
QString export_file(const std::uint8_t *data, std::size_t size);
QString photo_list(const std::uint8_t *data, std::size_t size);
QString language_file(const std::uint8_t *data, std::size_t size);
QString settings_file(const std::uint8_t *data, std::size_t size);
QString value_text(const std::uint8_t *data, std::size_t size);
QString picker_typing(const std::uint8_t *data, std::size_t size);
QString typed_number(const std::uint8_t *data, std::size_t size);
QString text_file(const std::uint8_t *data, std::size_t size);
QString graph_settings(const std::uint8_t *data, std::size_t size);
QString iks_file(const std::uint8_t *data, std::size_t size);
QString iks_data_file(const std::uint8_t *data, std::size_t size);
QString iks_ini(const std::uint8_t *data, std::size_t size);
QString pub_page(const std::uint8_t *data, std::size_t size);
QString counter_reply(const std::uint8_t *data, std::size_t size);
QString feed(const std::uint8_t *data, std::size_t size);
QString links_file(const std::uint8_t *data, std::size_t size);
QString community_lists(const std::uint8_t *data, std::size_t size);
QString media_catalogue(const std::uint8_t *data, std::size_t size);
QString kept_files(const std::uint8_t *data, std::size_t size);

struct Target {
    const char *name; // also the corpus folder
    Entry run;
};
inline constexpr Target targets[] = {
    {"data_file", data_file},
    {"export_file", export_file},
    {"photo_list", photo_list},
    {"language_file", language_file},
    {"settings_file", settings_file},
    {"value_text", value_text},
    {"picker_typing", picker_typing},
    {"typed_number", typed_number},
    {"text_file", text_file},
    {"iks_file", iks_file},
    {"iks_data_file", iks_data_file},
    {"iks_ini", iks_ini},
    {"pub_page", pub_page},
    {"counter_reply", counter_reply},
    {"feed", feed},
    {"links_file", links_file},
    {"graph_settings", graph_settings},
    {"community_lists", community_lists},
    {"media_catalogue", media_catalogue},
    {"kept_files", kept_files},
};

} // namespace fuzz_targets
