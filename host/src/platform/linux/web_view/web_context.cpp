#include "web_view/web_context.h"

#include "text/language_tag.h"
#include "web_view/private_origin_files.h"

#include <string>
#include <string_view>
#include <vector>

namespace vantaroks::linux_shell {
namespace {

GCharPtr user_folder(gchar const* base, std::string_view identifier)
{
    std::string const name(identifier);
    return GCharPtr { g_build_filename(base, name.c_str(), nullptr) };
}

// GLib lists the names from LANGUAGE, LC_ALL, LC_MESSAGES and LANG, most
// preferred first, each followed by its less specific forms and "C" last.
void prefer_user_language(WebKitWebContext* context)
{
    std::vector<std::string_view> names;
    for (auto const* const* name = g_get_language_names(); *name; ++name)
        names.emplace_back(*name);
    auto const tag = first_language_tag(names);
    if (!tag)
        return; // no language named: the web view's own default applies
    gchar const* const languages[] = { tag->c_str(), nullptr };
    webkit_web_context_set_preferred_languages(context, languages);
}

} // namespace

Result<GObjectPtr<WebKitWebContext>> create_web_context(
    std::string_view identifier, EmbeddedFiles const& files)
{
    auto const data_folder = user_folder(g_get_user_data_dir(), identifier);
    auto const cache_folder = user_folder(g_get_user_cache_dir(), identifier);
    GObjectPtr<WebKitWebsiteDataManager> const data_manager { webkit_website_data_manager_new(
        "base-data-directory", data_folder.get(), "base-cache-directory", cache_folder.get(), nullptr) };
    if (!data_manager)
        return SystemError { 0, "the web view's data manager cannot be created" };

    GObjectPtr<WebKitWebContext> context { webkit_web_context_new_with_website_data_manager(data_manager.get()) };
    if (!context)
        return SystemError { 0, "the web view's context cannot be created" };

    prefer_user_language(context.get());
    register_private_scheme(context.get(), files);
    return context;
}

} // namespace vantaroks::linux_shell
