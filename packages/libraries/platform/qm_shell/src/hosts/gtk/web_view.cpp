/*
 * Builds the WebKit view that shows the page, and carries text between the two. `create_web_view`
 * makes a context that answers "app" addresses from `HostEvents`, then limits where the view may
 * go, opens the message channel, and only then loads the page. Text from the page arrives through
 * the "shell" message handler, and text to it is dispatched as a "shell-message" event. The events
 * object is handed around as a bare pointer, so it must outlive the view.
 */
#include "hosts/gtk/web_view.hpp"

#include <webkit2/webkit2.h>

#include "hosts/gtk/glib.hpp"

namespace qm::shell::gtk {
namespace {

constexpr auto scheme = "app";

// WebKit calls this for each request to the scheme. The asset is fetched, wrapped in a stream and
// answered before the function returns.
void serve(WebKitURISchemeRequest* request, void* events) {
  const auto asset = static_cast<HostEvents*>(events)->on_asset_request(
      webkit_uri_scheme_request_get_uri(request));
  const std::string content_type{asset.content_type};

  auto* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", content_type.c_str());
  for (const auto& [name, value] : asset.headers) {
    soup_message_headers_append(headers, name.c_str(), value.c_str());
  }

  // WebKit may read the stream after this function has returned and `asset` is gone, so the body
  // is copied here.
  const Owned<GBytes, g_bytes_unref> bytes{g_bytes_new(asset.body.data(), asset.body.size())};
  const Object<GInputStream> body{g_memory_input_stream_new_from_bytes(bytes.get())};
  const Object<WebKitURISchemeResponse> response{
      webkit_uri_scheme_response_new(body.get(), std::ssize(asset.body))};
  webkit_uri_scheme_response_set_status(response.get(), static_cast<guint>(asset.status), nullptr);
  webkit_uri_scheme_response_set_content_type(response.get(), content_type.c_str());
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // It takes them over.
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

Object<WebKitWebContext> create_context(const os::Path& data_folder, HostEvents& events) {
  const char* folder = data_folder.text().c_str();
  const Object<WebKitWebsiteDataManager> storage{webkit_website_data_manager_new(
      "base-data-directory", folder, "base-cache-directory", folder, nullptr)};
  Object<WebKitWebContext> context{webkit_web_context_new_with_website_data_manager(storage.get())};

  // The scheme has to be known to the context before a view made from it loads the first address.
  webkit_web_context_register_uri_scheme(context.get(), scheme, serve, &events, nullptr);
  auto* security = webkit_web_context_get_security_manager(context.get());
  // Pages of a custom scheme count as insecure by default, which would deny them the web features
  // kept for secure contexts.
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme);
  return context;
}

/// WebKit reads a response in small pieces. If it paints a WebP with transparency before the last
/// of them has come, it often never draws that picture at all.
void paint_only_when_loaded(WebKitWebView* view) {
  const Owned<WebKitFeatureList, webkit_feature_list_unref> features{
      webkit_settings_get_all_features()};
  // The feature is looked up by its identifier. If this WebKit does not have it, the loop ends and
  // nothing is changed.
  for (gsize index = 0; index < webkit_feature_list_get_length(features.get()); ++index) {
    WebKitFeature* feature = webkit_feature_list_get(features.get(), index);
    // The string_view makes this compare the text. Two plain C strings would be compared by
    // address.
    if (webkit_feature_get_identifier(feature) ==
        std::string_view{"SuppressesIncrementalRendering"}) {
      webkit_settings_set_feature_enabled(webkit_web_view_get_settings(view), feature, true);
    }
  }
}

void confine(WebKitWebView* view, HostEvents& events) {
  // Returning true tells WebKit that the menu has been dealt with, so none appears.
  connect(view, "context-menu", nullptr,
          [](void*, void*, void*, void*, void*) -> gboolean { return true; });
  connect(view, "decide-policy", &events,
          [](void*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
             HostEvents* events) -> gboolean {
            // Response decisions are of another class, so this must come before the cast below.
            // Returning false leaves them to WebKit's default.
            if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return false;
            const char* address = webkit_uri_request_get_uri(webkit_navigation_action_get_request(
                webkit_navigation_policy_decision_get_navigation_action(
                    WEBKIT_NAVIGATION_POLICY_DECISION(decision))));
            // What remains is a navigation or a new window. New windows are refused without asking
            // `may_navigate`, and navigations go ahead only if it agrees.
            const bool allowed = type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
                                 events->may_navigate(address);
            (allowed ? webkit_policy_decision_use : webkit_policy_decision_ignore)(decision);
            // True means the decision has been made here, so WebKit does not apply its default as
            // well.
            return true;
          });
  connect(view, "web-process-terminated", &events,
          [](void*, WebKitWebProcessTerminationReason, HostEvents* events) {
            events->on_view_failed("the web view's process ended");
          });
}

void open_channel(WebKitWebView* view, const std::string& script, HostEvents& events) {
  auto* content = webkit_web_view_get_user_content_manager(view);
  // The script runs at the start of the document, before the page's own scripts, so they can count
  // on what it sets up. Frames inside the page do not get it.
  const Owned<WebKitUserScript, webkit_user_script_unref> injected{
      webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr)};
  webkit_user_content_manager_add_script(content, injected.get());

  // The signal handler has room for one user pointer, and that is the view, whose address it
  // needs. The events therefore travel attached to the view.
  g_object_set_data(G_OBJECT(view), "events", &events);
  connect(content, "script-message-received::shell", view,
          [](void*, WebKitJavascriptResult* message, WebKitWebView* view) {
            // WebKit does not say which frame spoke, but `confine` lets no other origin into one.
            const char* source = webkit_web_view_get_uri(view);
            const Text text{jsc_value_to_string(webkit_javascript_result_get_js_value(message))};
            auto* events = static_cast<HostEvents*>(g_object_get_data(G_OBJECT(view), "events"));
            // A message is dropped if the view has no address or the value could not be turned
            // into a string.
            if (source && text) events->on_page_message(source, text.get());
          });
  // The name is the one that the page posts to in `web_view_channel` and the detail of the signal
  // above. The handler is connected first, so no early message is missed.
  webkit_user_content_manager_register_script_message_handler(content, "shell");
}

}  // namespace

PageChannel web_view_channel() {
  return {
      .origin = fmt::format("{}://localhost", scheme),
      .transport = R"({
        send: (text) => webkit.messageHandlers.shell.postMessage(text),
        receive: (handler) => addEventListener("shell-message", ({ data }) => handler(data)),
      })",
  };
}

GtkWidget* create_web_view(const Page& page, Color background, const os::Path& data_folder,
                           HostEvents& events) {
  // The view holds its own reference to the context, so the temporary one can go at the end of
  // this line.
  GtkWidget* widget = webkit_web_view_new_with_context(create_context(data_folder, events).get());
  auto* view = WEBKIT_WEB_VIEW(widget);

  // GDK wants each channel from 0 to 1, so 255 becomes 1.0 and 51 becomes 0.2.
  const GdkRGBA color{background.red / 255.0, background.green / 255.0, background.blue / 255.0,
                      background.alpha / 255.0};
  webkit_web_view_set_background_color(view, &color);
  paint_only_when_loaded(view);
  confine(view, events);
  open_channel(view, page.script, events);
  // Loading comes last, so that the first navigation already passes through `confine` and the
  // script is in place for the first document.
  webkit_web_view_load_uri(view, page.address.c_str());
  return widget;
}

void send_to_web_view(GtkWidget* view, std::string_view text) {
  // The text travels as an argument, so nothing in it can ever be taken for code.
  const Owned<GVariant, g_variant_unref> arguments{
      g_variant_ref_sink(g_variant_new_parsed("{'text': <%s>}", std::string{text}.c_str()))};
  // The page parses the text, so it must be valid JSON. The call returns at once, and with no
  // callback given, an error in the page goes unnoticed here.
  webkit_web_view_call_async_javascript_function(
      WEBKIT_WEB_VIEW(view),
      R"(dispatchEvent(new MessageEvent("shell-message", { data: JSON.parse(text) })))", -1,
      arguments.get(), nullptr, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace qm::shell::gtk
