#pragma once
// Where the game's services are and the words their requests are signed with: deployment
// settings (settings.json, MUDRIK_<NAME>). Sign words are secrets: they go into digests only.
#include <initializer_list>
#include <string>

namespace game::data::services {

// The game server's address followed by path; empty (a request that fails at once) while
// no address is set.
std::string gameServerUrl(const std::string& path);
std::string timeAddress(const std::string& path);
std::string serverAddress();
std::string landingLink();
std::string appId();

// Names of the sign words, one per request.
inline constexpr const char* CREATE_UUID = "sign_create_uuid";
inline constexpr const char* GET_USER_ID = "sign_get_user_id";
inline constexpr const char* USERDATA = "sign_userdata";
inline constexpr const char* NICK_NAME = "sign_nick_name";
inline constexpr const char* OPEN_TIME = "sign_open_time";
inline constexpr const char* RECORD_BUY = "sign_record_buy";
inline constexpr const char* SHARE_LINK = "sign_share_link";
inline constexpr const char* UPDATE = "sign_update";

// MD5 hex of the named word followed by the values, joined as they are.
std::string sign(const char* wordName, std::initializer_list<std::string> values);
std::string signWord(const char* wordName);

}  // namespace game::data::services
