#include "lib/app/command_table.h"

#include "db/config_salvage.h"
#include "db/legacy_commands.h"
#include "db/storage_commands.h"
#include "db/window_start.h"
#include "lib/core/app_version.h"
#include "lib/core/config_commands.h"
#include "lib/core/dialog_commands.h"
#include "lib/core/file_commands.h"
#include "lib/core/system_services.h"
#include "lib/core/window_commands.h"

namespace vantrel {

HostCommands::HostCommands(WindowManager& windows, Dialogs& dialogs, std::unique_ptr<platform::ValueStore> store)
    : store_(std::move(store)), updater_(updater::build_updater_settings(kAppVersion)) {
  // The program's own commands, open to every window.
  register_config_commands(router_, *store_);         // load_config, save_config, save/load_window_size
  register_config_salvage_command(router_, *store_);  // config_reset_notice
  register_storage_commands(router_, *store_,  // get_database_path, get_storage_path, move_database, open_in_explorer
                            [this] { return sql_.any_open(); });
  register_file_commands(router_);             // read_file, write_file
  register_dialog_commands(router_, dialogs);  // pick_file, pick_vtx_file, pick_folder (+ dialog.*)
  router_.add({"get_app_version", {}, Access::Everyone, [](const json&, const CallContext&, Reply reply) {
                 reply(CallResult::success(kAppVersion));
               }});
  register_window_commands(router_, windows);  // open_note_window (+ window.*)
  register_legacy_commands(router_);           // save_app_data, load_app_data, migrate_json_to_sqlite

  // Platform services, open to the app's own windows only.
  register_sql_service(router_, sql_);
  register_window_start_command(router_, *store_, sql_);  // window_start: config, database path, database opened
  register_system_services(router_);
  updater_.register_commands(router_);  // updater.check, updater.downloadAndInstall
}

}  // namespace vantrel
