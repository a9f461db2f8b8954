#pragma once

namespace duzeva::game {

/// The keys of the texts that the login shows from code.
struct LoginLocaKeys {
    // What is wrong with a form
    static constexpr const char* LOG000 = "LOG000"; ///< No password for the new account.
    static constexpr const char* LOG016 = "LOG016"; ///< Not an e-mail address.
    static constexpr const char* LOG018 = "LOG018"; ///< A short password; takes the least length.
    static constexpr const char* LOG021 = "LOG021"; ///< The passwords differ.
    static constexpr const char* LOG035 = "LOG035"; ///< No password to sign in with.

    static constexpr const char* LOG019 = "LOG019"; ///< The social-network login was cancelled.
    static constexpr const char* LOG020 = "LOG020"; ///< The recovery mail is on its way.
    static constexpr const char* LOG057 = "LOG057"; ///< The Apple sign-in was cancelled.

    // `AuthService` names these by their meaning
    static constexpr const char* LOG022 = "LOG022";
    static constexpr const char* LOG023 = "LOG023";
    static constexpr const char* LOG024 = "LOG024";
    static constexpr const char* LOG025 = "LOG025";
    static constexpr const char* LOG026 = "LOG026";
    static constexpr const char* LOG027 = "LOG027";
    static constexpr const char* LOG028 = "LOG028";
    static constexpr const char* LOG029 = "LOG029";
    static constexpr const char* LOG030 = "LOG030";
    static constexpr const char* LOG031 = "LOG031";
    static constexpr const char* LOG032 = "LOG032";
    static constexpr const char* LOG058 = "LOG058";
};

} // namespace duzeva::game
