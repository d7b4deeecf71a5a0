#include "lib/gui/page_bridge.h"

#include "lib/core/call_text.h"
#include "lib/gui/app_origin.h"
#include "lib/gui/bridge_scripts.h"

namespace vantrel::gui {
namespace {

void add_top_frame_script(WebKitUserContentManager* content, const std::string& source, const char* world) {
  WebKitUserScript* script =
      world ? webkit_user_script_new_for_world(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, world, nullptr, nullptr)
            : webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                     WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
}

// Answers one call; the reply and the JS context are kept alive until then,
// since asynchronous commands answer after the signal handler returned.
struct PendingReply {
  WebKitScriptMessageReply* reply;
  JSCContext* context;

  PendingReply(WebKitScriptMessageReply* r, JSCContext* c)
      : reply(webkit_script_message_reply_ref(r)), context(JSC_CONTEXT(g_object_ref(c))) {}
  ~PendingReply() {
    webkit_script_message_reply_unref(reply);
    g_object_unref(context);
  }

  void send(const json& answer) { send_text(answer.dump(-1, ' ', false, json::error_handler_t::replace)); }
  // The answer travels as its JSON text and is parsed once, in the page's
  // world. Handing WebKit an object instead makes it copy the whole object
  // graph between processes and worlds, which took seconds for the
  // start-up read of a large notebook, against one string copy here.
  void send_text(const std::string& text) {
    JSCValue* value = jsc_value_new_string(context, text.c_str());
    webkit_script_message_reply_return_value(reply, value);
    g_object_unref(value);
  }
};

}  // namespace

PageBridge::PageBridge(WebKitUserContentManager* content, std::string label, const CommandRouter& router)
    : content_(WEBKIT_USER_CONTENT_MANAGER(g_object_ref(content))), label_(std::move(label)), router_(router) {
  add_top_frame_script(content_, page_side_script(label_), nullptr);
  add_top_frame_script(content_, relay_script(), kBridgeWorld);
  // Connect before registering so no call can slip past the handler.
  handler_id_ = g_signal_connect(content_, "script-message-with-reply-received::ipc", G_CALLBACK(on_message), this);
  webkit_user_content_manager_register_script_message_handler_with_reply(content_, "ipc", kBridgeWorld);
}

PageBridge::~PageBridge() {
  webkit_user_content_manager_unregister_script_message_handler(content_, "ipc", kBridgeWorld);
  g_signal_handler_disconnect(content_, handler_id_);
  g_object_unref(content_);
}

gboolean PageBridge::on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                                gpointer self) {
  static_cast<PageBridge*>(self)->handle(message, reply);
  return TRUE;
}

void PageBridge::handle(JSCValue* message, WebKitScriptMessageReply* reply) {
  auto pending = std::make_shared<PendingReply>(reply, jsc_value_get_context(message));

  // The relay only runs in our own top-level documents, and navigation never
  // leaves our origin; this is the last line should either ever fail.
  const char* page_uri = view_ ? webkit_web_view_get_uri(view_) : nullptr;
  if (!page_uri || !is_app_uri(page_uri)) {
    pending->send({{"error", "Calls are only accepted from the app's own pages"}});
    return;
  }

  char* text = jsc_value_to_json(message, 0);
  ParsedCall call = parse_call(text ? text : "");
  g_free(text);
  if (!call.error.empty()) {
    pending->send({{"error", call.error}});
    return;
  }
  CallContext ctx{label_, Transport::Native};
  ctx.emit = [events = events_](const std::string& event, const json& payload) {
    if (auto page = events.lock()) page->emit(event, payload);
  };
  router_.dispatch(call.cmd, call.args, ctx, [pending](CallResult result) { pending->send_text(answer_text(result)); });
}

}  // namespace vantrel::gui
