/*
 * Speaks to the game server for the player's account: it obtains the uuid and the numeric user id,
 * fetches and uploads the save, and reports nicknames, start counts and purchases. Requests are
 * signed forms sent through postTo(), with answers arriving later in callbacks; where the answer
 * matters, reply() first reduces it to an object with a numeric code or to nothing. The uuid comes
 * first, since the other requests carry it, and getLocalSaveData() creates one when it is missing.
 * A fetched save is merged into the local store, after which clearData() rebuilds the game data.
 */
#include "game/data/LocalUserData.hpp"

#include <algorithm>
#include <cctype>

#include <SDL_platform.h>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/data/ServiceSettings.hpp"
#include "game/utils/FileUtils.hpp"
#include "platform/files/Files.hpp"
#include "platform/net/Http.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Json.hpp"
#include "platform/runtime/Trace.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/data/GamePropsData.hpp"
#include "qxgame/data/GameTroopData.hpp"
#include "sdk/ZarpSDK.hpp"

namespace game::data {

using platform::net::Form;
using platform::net::Response;
using platform::runtime::numberToString;
using platform::runtime::toInt32;
using platform::runtime::toString;
using platform::runtime::trace;
using platform::runtime::Value;
using qxgame::core::DataCore;

namespace {

// Changing this name would leave ids written earlier behind in the old folder.
const char* const ID_FOLDER = "com.tavelmoor.plomvane";

// Without a uuid the word "null" is sent. Requests take it from here for both the field and the
// signature, so the two agree.
std::string uuidText() {
    return Game::UUID().value_or("null");
}

std::string idText() {
    return std::to_string(Game::USERID());
}

std::string channel() {
    return Game::zarpsdk ? Game::zarpsdk->getChannel() : "tavel";
}

// done may be nullptr for reports whose answer nobody needs, as openTimes() and pushOrder() do.
void postTo(const std::string& file, Form form, platform::net::Callback done) {
    platform::net::post(services::gameServerUrl("/mudrik/" + file), std::move(form), std::move(done));
}

// The reply as an object with a numeric code; none for anything else.
std::optional<Value> reply(const Response& r) {
    if (!r.ok) return std::nullopt;
    Value j = platform::runtime::parseJson(r.body);
    if (!j.isObject() || !j.get("code").isNumber()) return std::nullopt;
    return j;
}

// The uuid is signed into every later request and kept in a file: only a short token of
// letters, digits and dashes is taken from the server.
constexpr size_t kMaxUuidLength = 64;
// A text of 64 characters passes and one of 65 does not. The loop variable is unsigned because
// isalnum is undefined for negative char values.
bool isToken(const std::string& s) {
    if (s.empty() || s.size() > kMaxUuidLength) return false;
    for (unsigned char c : s)
        if (!std::isalnum(c) && c != '-') return false;
    return true;
}

int32_t codeOf(const Value& reply) {
    return toInt32(reply.get("code"));
}

// A failed write is only traced; the caller goes on and still hands the id to its callback.
void writeIdFile(const char* name, const std::string& text) {
    auto path = platform::files::Folders::documents() / ID_FOLDER / name;
    if (!platform::files::writeFileAtomic(path, text))
        trace(std::string("cannot write the ") + name + " file");
}

// Serves both loading and saving. Whether version is set, not whether it has text, decides the set
// and order of the last fields: save() passes "" when no file version is known and still gets the
// version field.
Form userdataForm(const std::string& userdata, const std::string& func, const std::string& diamond,
                  const std::string& money, const std::string& gametime,
                  const std::optional<std::string>& version) {
    std::string uuid = uuidText(), id = idText();
    Form f = {{"userdata", userdata}, {"func", func}, {"uuid", uuid}, {"diamond", diamond}, {"money", money}};
    if (version) {
        f.push_back({"gametime", gametime});
        f.push_back({"version", *version});
        f.push_back({"appVersion", Game::version()});
        f.push_back({"id", id});
    } else {
        f.push_back({"id", id});
        f.push_back({"gametime", gametime});
        f.push_back({"appVersion", Game::version()});
    }
    f.push_back(
        {"sign", services::sign(services::USERDATA, {id, gametime, diamond, money, uuid, userdata, func})});
    return f;
}

}  // namespace

std::string LocalUserData::platformName() {
    return SDL_GetPlatform();
}

// Sends the device id and takes the uuid from the answer's data field. Any failure, including a
// malformed uuid, gives the callback nullopt and leaves the files untouched.
void LocalUserData::createUUID(std::function<void(std::optional<std::string>)> callback) {
    std::string uuid = Game::zarpsdk ? Game::zarpsdk->getDeviceId() : "ABCDEFG";
    std::string config = platformName();
    Form f = {{"uuid", uuid},
              {"config", config},
              {"channel", channel()},
              {"sign", services::sign(services::CREATE_UUID, {uuid, config})}};
    postTo("create_uuid.php", std::move(f), [callback](const Response& r) {
        auto j = reply(r);
        if (!j || codeOf(*j) != 200 || !j->get("data").isString() || !isToken(j->get("data").asString())) {
            if (callback) callback(std::nullopt);
            return;
        }
        // The files first: whoever the callback starts reads the ids from them.
        std::string uuid = j->get("data").asString();
        writeIdFile("uuid", uuid);
        // The user id is a number: anything else leaves it to getUserID2.
        Value msg = j->get("msg");
        if (msg.isNumber() || (msg.isString() && !msg.asString().empty() && msg.asString().size() <= 11 &&
                               std::all_of(msg.asString().begin(), msg.asString().end(), ::isdigit)))
            writeIdFile("userid", std::to_string(toInt32(msg)));
        if (callback) callback(uuid);
    });
}

// The callback gets a code and an id, and the id is -1 unless the code is 200. GET_GAME_FAIL
// covers a missing uuid, an unreadable answer and an answer without an id; otherwise the server's
// own code is passed on.
void LocalUserData::getUserID2(std::function<void(int32_t, int32_t)> callback) {
    auto uuid = Game::UUID();
    if (!uuid) {
        if (callback) callback(GET_GAME_FAIL, -1);
        return;
    }
    Form f = {{"uuid", *uuid}, {"sign", services::sign(services::GET_USER_ID, {*uuid})}};
    postTo("get_user_id.php", std::move(f), [callback](const Response& r) {
        auto j = reply(r);
        if (!j) {
            if (callback) callback(GET_GAME_FAIL, -1);
            return;
        }
        int32_t code = codeOf(*j);
        if (code != 200) {
            if (callback) callback(code, -1);
            return;
        }
        Value idValue = j->get("data").get("id");
        // The id may come as a number or as text. Anything else must stop here, or the conversion
        // below would turn a missing id into a number and write it to the file.
        if (!idValue.isNumber() && !idValue.isString()) {
            if (callback) callback(GET_GAME_FAIL, -1);
            return;
        }
        int32_t id = toInt32(idValue);
        writeIdFile("userid", std::to_string(id));
        if (callback) callback(200, id);
    });
}

// Ends in one of three ways: no uuid yet, so one is requested and the game starts as new; a local
// save that holds a uuid, used without asking the server; or a download. The callback may run
// before this returns or much later.
void LocalUserData::getLocalSaveData(std::function<void(int32_t)> callback) {
    auto done = [callback](int32_t code) {
        if (callback) callback(code);
    };
    if (!Game::UUID()) {
        createUUID([done](std::optional<std::string> uuid) {
            DataCore::updateValue("uuid", uuid ? Value(*uuid) : Value::null());
            DataCore::save();
            done(NEW_GAME);
        });
        return;
    }
    // A uuid inside the stored data marks a usable local save, which thereby takes precedence over
    // the server's copy.
    if (DataCore::shareData && DataCore::shareData->data().contains("uuid")) {
        done(IN_GAME);
        return;
    }
    Form f = userdataForm("none", "GET", "0", "0", "0", std::nullopt);
    postTo("userdata.php", std::move(f), [done](const Response& r) {
        if (!r.ok) {
            // The store is looked at again, since it may have gained a uuid while the request was
            // under way.
            bool held = DataCore::shareData && DataCore::shareData->data().contains("uuid");
            done(held ? IN_GAME : GET_GAME_FAIL);
            return;
        }
        auto j = reply(r);
        // The server was reached but has no usable save, which counts as a new game; GET_GAME_FAIL
        // above is kept for a server that could not be reached.
        if (!j || codeOf(*j) != 200 || !j->get("data").isString()) return done(NEW_GAME);
        Value tree = platform::runtime::parseJson(j->get("data").asString());
        if (!tree.isObject()) return done(NEW_GAME);
        // Without this key the next start would not recognise the stored data as a local save and
        // would download again.
        if (!tree.objectRef().has("uuid")) tree.set("uuid", Value(uuidText()));
        if (DataCore::shareData) {
            auto& stored = DataCore::shareData->data();
            // Merges key by key: keys the server does not send keep their local values.
            for (auto& [key, value] : tree.objectRef().entries())
                stored[key] = platform::runtime::toJson(value);
            // The merged data must be stored before clearData(), because books such as
            // GameTaskData read their save entries only when constructed.
            DataCore::shareData->flush();
        }
        clearData();
        done(GET_GAME_OK);
    });
}

// Replaces props and troop before restarting the game data. The first member joins only after the
// new troop exists, and isResetAll is set before Game::init() so that the call finds it set.
void LocalUserData::clearData() {
    DataCore::backSaveData();
    DataCore::props = std::make_shared<qxgame::data::GamePropsData>(DataCore::getPropsConfig());
    DataCore::troop = std::make_shared<qxgame::data::GameTroopData>();
    DataCore::troop->joinAttrudetes("gqq1");
    Game::isResetAll = true;
    Game::init();
}

// Does nothing while the user id is -1. Diamonds, money and play time travel as fields of their
// own beside the full tree, with 0 for both amounts when there is no bag. The outcome is only
// traced, so the caller does not learn of a failure.
void LocalUserData::save(const Value& tree) {
    if (Game::USERID() == -1) return;
    auto num = [](double v) { return numberToString(v); };
    std::string diamond = num(Game::bagData ? Game::bagData->totalDiamond() : 0);
    std::string money = num(Game::bagData ? Game::bagData->totalMoney() : 0);
    std::string gametime = num(keys::onlineGameTime.get());
    Form f = userdataForm(platform::runtime::stringifyJson(tree), "SAVE", diamond, money, gametime,
                          Game::fileversion().value_or(""));
    postTo("userdata.php", std::move(f), [](const Response& r) {
        if (!r.ok) {
            trace("失败");
            return;
        }
        auto j = reply(r);
        if (j && codeOf(*j) == 200) trace("存档完成！");
    });
}

// The callback gets the server's code, or NICK_NAME_FAIL when there is no readable answer.
void LocalUserData::createNickName(const std::string& name, std::function<void(int32_t)> callback) {
    std::string uuid = uuidText(), id = idText();
    Form f = {{"uuid", uuid},
              {"id", id},
              {"nickname", name},
              {"sign", services::sign(services::NICK_NAME, {id, uuid, name})}};
    postTo("update_nick_name.php", std::move(f), [callback](const Response& r) {
        auto j = reply(r);
        if (callback) callback(j ? codeOf(*j) : NICK_NAME_FAIL);
    });
}

void LocalUserData::openTimes(int32_t count) {
    std::string uuid = uuidText(), id = idText(), n = std::to_string(count);
    Form f = {{"uuid", uuid},
              {"id", id},
              {"opentime", n},
              {"sign", services::sign(services::OPEN_TIME, {id, uuid, n})}};
    postTo("update_open_time.php", std::move(f), nullptr);
}

// Sent without a callback, so a grant neither waits for this report nor depends on it.
void LocalUserData::pushOrder(const std::string& goodsName, int32_t times) {
    std::string uuid = uuidText(), ch = channel(), t = std::to_string(times);
    Form f = {{"uuid", uuid},
              {"times", t},
              {"goodsName", goodsName},
              {"channel", ch},
              {"sign", services::sign(services::RECORD_BUY, {ch, uuid, goodsName, t})}};
    postTo("record_buy.php", std::move(f), nullptr);
}

// Has to run before the hub creates its singletons: with the localUserData slot empty that field
// stays empty, and purchases are granted without being reported.
void registerServiceMakers(GameMakers& makers) {
    makers.localUserData = [] { return std::make_shared<LocalUserData>(); };
    makers.startFileWorker = [] { utils::FileUtils::init(); };
    makers.getShareInviteNum = [] { Game::getShareInviteNum(); };
}

}  // namespace game::data
