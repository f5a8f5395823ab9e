/*
 * Serves automation objects on D-Bus by translating between bus messages and plat::Dispatch calls.
 * The bridge registers a virtual object per exported path and owns it; Qt hands that object the
 * incoming calls. A call has its member name resolved to an id, its arguments converted, the
 * object invoked and the result, or an error, sent back. Results that are objects themselves go
 * out as paths, which the object asks the bridge for, so such an object must be exported for a
 * caller to reach it.
 */
#include "quarlo/gui/dbusbridge.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

#include <limits>

#include "plat/debug.h"

namespace {

// A bus value as an automation value; the dispatch table coerces it further.
bool toVariant(const QVariant& i_value, plat::Variant& o_value)
{
    QVariant value = i_value;
    // An argument sent as a D-Bus variant arrives wrapped; one layer is taken off, and a variant
    // inside a variant ends up as unsupported.
    if (value.metaType() == QMetaType::fromType<QDBusVariant>()) {
        value = value.value<QDBusVariant>().variant();
    }
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        o_value = plat::Variant(value.toBool());
        return true;
    case QMetaType::Short:
    case QMetaType::UChar:
        o_value = plat::Variant(static_cast<std::int16_t>(value.toInt()));
        return true;
    case QMetaType::Int:
    // An unsigned 16-bit value needs the 32-bit type: 40000 would not fit in std::int16_t.
    case QMetaType::UShort:
        o_value = plat::Variant(static_cast<std::int32_t>(value.toInt()));
        return true;
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        bool bOk = false;
        const qlonglong number = value.toLongLong(&bOk);
        // Wider integers are accepted by value, not by type: 70000 sent as 64 bits passes, while
        // 3000000000 is refused rather than cut down.
        if (!bOk || number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
            return false;
        }
        o_value = plat::Variant(static_cast<std::int32_t>(number));
        return true;
    }
    case QMetaType::QString:
        o_value = plat::Variant(value.toString().toStdU16String());
        return true;
    default:
        // The object path type has no constant in QMetaType::Type to use as a case label, hence
        // the comparison here. It is passed on as plain text.
        if (value.metaType() == QMetaType::fromType<QDBusObjectPath>()) {
            o_value = plat::Variant(value.value<QDBusObjectPath>().path().toStdU16String());
            return true;
        }
        return false;
    }
}

// Folds the automation statuses into three standard bus errors; the exact status still reaches the
// caller as the error text.
const char* errorNameOf(plat::AutoStatus i_status)
{
    switch (i_status) {
    case plat::AutoStatus::UnknownName:
    case plat::AutoStatus::MemberNotFound:
        return "org.freedesktop.DBus.Error.UnknownMethod";
    case plat::AutoStatus::BadParamCount:
    case plat::AutoStatus::TypeMismatch:
    case plat::AutoStatus::Overflow:
    case plat::AutoStatus::InvalidArgument:
        return "org.freedesktop.DBus.Error.InvalidArgs";
    default:
        return "org.freedesktop.DBus.Error.Failed";
    }
}

} // namespace

CDBusDispatchObject::CDBusDispatchObject(CDBusBridge& io_bridge, QString i_interface,
                                         std::shared_ptr<plat::Dispatch> i_object, std::vector<plat::MethodInfo> i_methods)
    : m_bridge(io_bridge), m_interface(std::move(i_interface)), m_object(std::move(i_object)),
      m_methods(std::move(i_methods))
{
}

// Describes the interface from the method list given at export. That list is only the description:
// calls are resolved by the object's own getIdsOfNames, so the two have to agree.
QString CDBusDispatchObject::introspect(const QString&) const
{
    QString xml = QStringLiteral("  <interface name=\"%1\">\n").arg(m_interface);
    for (const plat::MethodInfo& method : m_methods) {
        xml += QStringLiteral("    <method name=\"%1\">\n").arg(QString::fromStdString(method.name));
        for (plat::VarType param : method.params) {
            xml += QStringLiteral("      <arg type=\"%1\" direction=\"in\"/>\n").arg(QLatin1String(CDBusBridge::signatureOf(param)));
        }
        // A method without a result gets no out argument, matching the empty reply that
        // handleMessage sends.
        if (method.result != plat::VarType::Empty) {
            xml += QStringLiteral("      <arg type=\"%1\" direction=\"out\"/>\n")
                       .arg(QLatin1String(CDBusBridge::signatureOf(method.result)));
        }
        xml += QStringLiteral("    </method>\n");
    }
    xml += QStringLiteral("  </interface>\n");
    return xml;
}

// False means that the message is not for this object and leaves it to Qt; true means that it has
// been answered here, be it with an error.
bool CDBusDispatchObject::handleMessage(const QDBusMessage& i_message, const QDBusConnection& i_connection)
{
    if (i_message.type() != QDBusMessage::MethodCallMessage) {
        return false;
    }
    // D-Bus lets a caller omit the interface, so an empty one is accepted and the member name
    // alone decides.
    if (!i_message.interface().isEmpty() && i_message.interface() != m_interface) {
        return false;
    }
    const std::string member = i_message.member().toStdString();
    plat::DispId id = 0;
    if (m_object->getIdsOfNames(member, id) != plat::AutoStatus::Ok) {
        i_connection.send(i_message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                                     QStringLiteral("no method %1 in %2").arg(i_message.member(), m_interface)));
        return true;
    }
    // Arguments keep the order of the message. The first one that cannot be converted ends the
    // call before invoke, so the method never runs with a partial list.
    plat::Arguments args;
    for (const QVariant& argument : i_message.arguments()) {
        plat::Variant value;
        if (!toVariant(argument, value)) {
            i_connection.send(i_message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                                                         QStringLiteral("argument of an unsupported type")));
            return true;
        }
        args.push_back(std::move(value));
    }
    const plat::InvokeResult result = m_object->invoke(id, args);
    if (!result.ok()) {
        i_connection.send(i_message.createErrorReply(QLatin1String(errorNameOf(result.status)),
                                                     QLatin1String(plat::autoStatusText(result.status))));
        return true;
    }
    QVariantList reply;
    // The C++ type put into the reply decides its bus type, so these cases must match signatureOf:
    // short goes out as "n", int as "i".
    switch (result.value.type()) {
    case plat::VarType::Empty:
        break;
    case plat::VarType::I2:
        reply << QVariant::fromValue(static_cast<short>(result.value.i2()));
        break;
    case plat::VarType::I4:
        reply << QVariant::fromValue(static_cast<int>(result.value.i4()));
        break;
    case plat::VarType::Bool:
        reply << QVariant::fromValue(result.value.boolean());
        break;
    case plat::VarType::Bstr:
        reply << QVariant::fromValue(QString::fromStdU16String(result.value.bstr()));
        break;
    case plat::VarType::BstrRef:
        reply << QVariant::fromValue(result.value.bstrRef() != nullptr ? QString::fromStdU16String(*result.value.bstrRef())
                                                                        : QString());
        break;
    case plat::VarType::Dispatch:
        reply << QVariant::fromValue(QDBusObjectPath(m_bridge.pathOf(result.value.dispatch())));
        break;
    }
    i_connection.send(i_message.createReply(reply));
    return true;
}

CDBusBridge::CDBusBridge(QDBusConnection i_connection) : m_connection(std::move(i_connection)) {}

// Bus names are given up first, then the paths, while the served objects still exist: the
// connection does not own them and must let go before m_objects is destroyed.
CDBusBridge::~CDBusBridge()
{
    for (const QString& service : m_services) {
        m_connection.unregisterService(service);
    }
    for (const Served& served : m_objects) {
        m_connection.unregisterObject(served.path);
    }
}

bool CDBusBridge::exportObject(const QString& i_path, const QString& i_interface, std::shared_ptr<plat::Dispatch> i_object,
                               std::vector<plat::MethodInfo> i_methods)
{
    // The connection keeps only a plain pointer, so ownership moves to m_objects on success; the
    // object itself stays at its address when the vector grows. On failure it is deleted on
    // return.
    auto object = std::make_unique<CDBusDispatchObject>(*this, i_interface, std::move(i_object), std::move(i_methods));
    if (!m_connection.registerVirtualObject(i_path, object.get())) {
        plat::debugPrintf("cannot serve %s on the session bus\n", qPrintable(i_path));
        return false;
    }
    m_objects.push_back({i_path, std::move(object)});
    return true;
}

bool CDBusBridge::registerService(const QString& i_name)
{
    if (!m_connection.registerService(i_name)) {
        plat::debugPrintf("the bus name %s is taken\n", qPrintable(i_name));
        return false;
    }
    // Only names actually obtained are recorded, so the destructor releases no others.
    m_services.push_back(i_name);
    return true;
}

// Finds the path by identity, the same shared object and not an equal one; the first export wins
// if it is served at several paths. A null or unexported object yields "/", since a bus object
// path may not be empty.
QString CDBusBridge::pathOf(const std::shared_ptr<plat::Dispatch>& i_object) const
{
    if (i_object != nullptr) {
        for (const Served& served : m_objects) {
            if (served.object->object() == i_object) {
                return served.path;
            }
        }
    }
    return QStringLiteral("/");
}

const char* CDBusBridge::signatureOf(plat::VarType i_type)
{
    switch (i_type) {
    case plat::VarType::I2:
        return "n";
    case plat::VarType::I4:
        return "i";
    case plat::VarType::Bool:
        return "b";
    case plat::VarType::Bstr:
    case plat::VarType::BstrRef:
        return "s";
    case plat::VarType::Dispatch:
        return "o";
    case plat::VarType::Empty:
        break;
    }
    return "v";
}
