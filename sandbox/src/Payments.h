#pragma once
// The development world's stand-in for the two payment providers. Visiting a
// provider's page pays at once: the page shows the order number, and the
// character's ingots (score field "yuanbao") grow by the amount, once per
// order number. Orders are kept in the table pay_orders; an order paid
// while its character is away is credited when the character next enters.
#include "Feature.h"
#include "Store.h"

#include <functional>
#include <optional>
#include <string>

namespace httplib { class Server; }

namespace sandbox {

class Game;

namespace payments {

constexpr std::int64_t kMaxAmount = 100000;

// A whole number of yuan from 1 to kMaxAmount, digits only; nullopt otherwise.
std::optional<std::int64_t> amount(const std::string& text);

// The two provider pages on the service. credited(uid) runs (on the
// service's thread) after a new order was recorded for that character.
void addPages(httplib::Server& http, Store& store, std::function<void(std::int64_t uid)> credited);

} // namespace payments

// The game side: tells playing characters their paid orders.
class Payments : public Feature {
public:
    Payments(Game& game, Store& store);
    void arrived(const std::shared_ptr<Session>& s) override { credit(s); }
    // Credits uid's recorded orders when the character is playing; on the
    // game's event loop.
    void credit(std::int64_t uid);

private:
    void credit(const std::shared_ptr<Session>& s);
    Game& mGame;
    Store& mStore;
};

} // namespace sandbox
