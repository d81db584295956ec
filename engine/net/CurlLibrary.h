#pragma once
#include <curl/curl.h>

#include <string>

/// libcurl, opened on the first request rather than linked: with its TLS, Kerberos and LDAP
/// dependencies it would cost every start some thirty shared libraries though most runs never
/// fetch anything. Opened once per process (and set up globally then) and kept.
struct CurlLibrary {
    /// The functions, or nullptr with the reason in `error` when libcurl or one of the
    /// functions is missing (said again on every call).
    static const CurlLibrary* Load(std::string& error);

    // Called as (lib->curl_easy_setopt)(...): the parentheses keep curl.h's checking macros of
    // the same names out of the way.
    decltype(&::curl_global_init) curl_global_init = nullptr;
    decltype(&::curl_easy_init) curl_easy_init = nullptr;
    decltype(&::curl_easy_cleanup) curl_easy_cleanup = nullptr;
    decltype(&::curl_easy_setopt) curl_easy_setopt = nullptr;
    decltype(&::curl_easy_perform) curl_easy_perform = nullptr;
    decltype(&::curl_easy_getinfo) curl_easy_getinfo = nullptr;
    decltype(&::curl_easy_strerror) curl_easy_strerror = nullptr;
};
