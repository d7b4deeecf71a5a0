#include "platform/value_store.h"

namespace vantrel::platform {

std::unique_ptr<ValueStore> make_default_value_store() { return nullptr; }

}  // namespace vantrel::platform
