// The page's break-ice tables: not in the module (they are a tenth of what the first frame would
// wait for) but a file the page streams after its first frame. The scenes that play them name the
// file (builtInTableFiles), so that a load of one waits behind its loading card until it is there.
#include <cstdio>
#include <string>

#include "breakice/tables/BuiltInTables.h"
#include "platform/Log.h"
#include "platform/web/PageFiles.h"

namespace posy {

namespace {

const std::string& tablesPath() {
    static const std::string path = std::string(web::kAssetDir) + "/" + web::kTablesFile;
    return path;
}

}  // namespace

std::vector<std::string> builtInTableFiles() { return {tablesPath()}; }

std::span<const BuiltInTable> builtInTables() {
    static std::vector<std::array<std::string, 3>> texts;
    static std::vector<BuiltInTable> tables;
    static bool told = false;
    if (tables.empty()) {
        // C's files, not streams: those would take some 18 KB of the page's module for this alone.
        std::FILE* f = std::fopen(tablesPath().c_str(), "rb");
        if (!f) return {};
        std::string text;
        char buf[16384];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
        std::fclose(f);
        std::string error;
        if (!readTablesFile(text, texts, error)) {
            if (!told) Log::line("breakice: " + tablesPath() + " holds no tables: " + error);
            told = true;
            return {};
        }
        for (const auto& t : texts) tables.push_back({t[0].c_str(), t[1].c_str(), t[2].c_str()});
    }
    return tables;
}

}  // namespace posy
