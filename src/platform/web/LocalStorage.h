#pragma once
// The page's localStorage as WebPrefs' storage (built for the web only). When the browser refuses
// storage (turned off, or a page without an origin), entries() is empty and every write fails with
// the browser's reason, so the game still plays, keeping its record for the visit only.
#include "platform/web/WebPrefs.h"

namespace posy::web {

class LocalStorage : public TextStorage {
public:
    std::vector<std::pair<std::string, std::string>> entries(const std::string& prefix) override;
    bool write(const std::string& key, const std::string& value, std::string& error) override;
};

}  // namespace posy::web
