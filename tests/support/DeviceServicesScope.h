// The device services' builtins registered for the life of a scope, over a fresh back end; the
// registry, the achievement queue and the back end are emptied at the end.
#pragma once

namespace tarn::test {

class DeviceServicesScope {
public:
    DeviceServicesScope();
    ~DeviceServicesScope();
    DeviceServicesScope(const DeviceServicesScope&) = delete;
    DeviceServicesScope& operator=(const DeviceServicesScope&) = delete;
};

} // namespace tarn::test
