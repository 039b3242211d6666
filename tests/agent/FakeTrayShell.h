#pragma once
// A tray that records every request and answers adds and modifies as the test says.

#include "agent/TrayShell.h"

#include <string>
#include <vector>

namespace orvela::agent::testing {

struct FakeTrayShell final : TrayShell {
    struct Request {
        std::string kind; // "add", "modify", "delete", "menu", "menu at" (tip "x,y")
        unsigned id = 0;
        std::string tip;
    };

    bool AddIcon(unsigned icon_id, std::string_view tip) override {
        requests.push_back({"add", icon_id, std::string(tip)});
        return accepts;
    }
    bool ModifyIcon(unsigned icon_id, std::string_view tip) override {
        requests.push_back({"modify", icon_id, std::string(tip)});
        return accepts;
    }
    void DeleteIcon(unsigned icon_id) override { requests.push_back({"delete", icon_id, {}}); }
    void PopUpMenu(unsigned menu_id) override { requests.push_back({"menu", menu_id, {}}); }
    void PopUpMenuAt(unsigned menu_id, int x, int y) override {
        requests.push_back({"menu at", menu_id, std::to_string(x) + "," + std::to_string(y)});
    }

    int Count(const std::string& kind) const {
        int count = 0;
        for (const Request& request : requests)
            count += request.kind == kind ? 1 : 0;
        return count;
    }

    bool accepts = true;
    std::vector<Request> requests;
};

} // namespace orvela::agent::testing
