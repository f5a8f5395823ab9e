// Serves automation objects on the D-Bus session bus: each object's dispatch
// table becomes one interface at one object path, with introspection data
// made from the table, so that gdbus and busctl call it by name.
//
// Types: I2 "n", I4 "i", BOOL "b", BSTR "s", a dispatch object "o" (the path
// it is served at, "/" for none). Calls arrive on the thread that owns the
// bridge.
#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QString>

#include <memory>
#include <vector>

#include "plat/automation.h"

class CDBusBridge;

class CDBusDispatchObject final : public QDBusVirtualObject {
    Q_OBJECT
public:
    CDBusDispatchObject(CDBusBridge& io_bridge, QString i_interface, std::shared_ptr<plat::Dispatch> i_object,
                        std::vector<plat::MethodInfo> i_methods);

    QString introspect(const QString& i_path) const override;
    bool handleMessage(const QDBusMessage& i_message, const QDBusConnection& i_connection) override;

    const std::shared_ptr<plat::Dispatch>& object() const { return m_object; }

private:
    CDBusBridge& m_bridge;
    QString m_interface;
    std::shared_ptr<plat::Dispatch> m_object;
    std::vector<plat::MethodInfo> m_methods;
};

class CDBusBridge {
public:
    explicit CDBusBridge(QDBusConnection i_connection);
    ~CDBusBridge();
    CDBusBridge(const CDBusBridge&) = delete;
    CDBusBridge& operator=(const CDBusBridge&) = delete;

    bool isConnected() const { return m_connection.isConnected(); }
    // False when the path is taken.
    bool exportObject(const QString& i_path, const QString& i_interface, std::shared_ptr<plat::Dispatch> i_object,
                      std::vector<plat::MethodInfo> i_methods);
    // False when another process owns the name.
    bool registerService(const QString& i_name);

    // The path an object is served at, "/" when it is not served.
    QString pathOf(const std::shared_ptr<plat::Dispatch>& i_object) const;

    static const char* signatureOf(plat::VarType i_type);

private:
    QDBusConnection m_connection;
    struct Served {
        QString path;
        std::unique_ptr<CDBusDispatchObject> object;
    };
    std::vector<Served> m_objects;
    std::vector<QString> m_services;
};
