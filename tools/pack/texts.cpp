/*
 * Gathers the texts of all YAML files by number and writes one XML file for each language. Files
 * are read in parallel, but texts are added one after another because they share the map that
 * finds duplicates. That map points into the parsed files, which must therefore stay unchanged
 * until the XML is written.
 */
#include <pugixml.hpp>
#include <sstream>

#include "pack/job.h"
#include "pack/steps.h"

namespace pack {
namespace {

using engine::Value;
using TextsById = std::map<int, const Value*>;

constexpr std::array kLanguages{"cn", "hk", "en"};

void AddText(const Value& text, TextsById& texts) {
    // The key becomes a Value with the text's place, so a fault in reading it as a number has a
    // place to point at.
    Value id(text.key);
    id.place = text.place;
    AllowOnly(text, {"cn", "hk", "en"});
    // The results are dropped; the calls bring out a bad language entry here, where faults belong
    // to a single text.
    for (const char* language : kLanguages) text.At(language).AsText();
    const auto [first, isNew] = texts.emplace(id.AsInt(), &text);
    if (!isNew) text.Fail(fmt::format("text {} is already in {}", text.key, first->second->place.ToString()));
}

std::string LanguageFile(const TextsById& texts, const char* language) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("content");
    // The map is sorted, so the output runs by number whatever file a text is in.
    for (const auto& [id, text] : texts) {
        pugi::xml_node element = root.append_child("text");
        element.append_attribute("id") = id;
        element.text() = text->At(language).AsText().c_str();
    }
    std::ostringstream out;
    document.save(out);
    return out.str();
}

}  // namespace

void PackTexts(Job& job) {
    const auto files = job.Files("text", ".yaml");
    std::vector<Value> topics(files.size());
    InParallel(files.size(),
               [&](std::size_t i) { job.Attempt(files[i]->Place(), [&] { topics[i] = files[i]->ReadYaml(); }); });

    TextsById texts;
    for (const Value& topic : topics) {
        job.Attempt(topic.place, [&] {
            for (const Value& text : topic.AsMap()) job.Attempt(text.place, [&] { AddText(text, texts); });
        });
    }
    for (const char* language : kLanguages) {
        job.Add("text", {{.key = fmt::format("{}.xml", language), .bytes = LanguageFile(texts, language)}});
    }
}

}  // namespace pack
