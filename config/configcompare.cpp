/*
 * Compares two configurations by way of their JSON text form. A record is converted to JSON and
 * flattened into a map from field path to value text, and the two maps are compared key by key.
 * The raw byte images frame this work: equal images end the comparison at once, and unequal images
 * whose fields all match are reported byte by byte.
 */
#include "configcompare.h"

#include "configjson.h"
#include "configrecord.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

namespace {
using Fields = QMap<QString, QString>;

// The root has an empty path, so its keys get no leading dot.
QString child(const QString &path, const QString &key)
{
    return path.isEmpty() ? key : path + QLatin1Char('.') + key;
}

// Strings keep their quotes, so an empty string stays distinct from an absent field, whose text is
// empty.
QString scalarText(const QJsonValue &value)
{
    if (value.isString())
        return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // QJsonDocument holds an array or an object, not a bare number, so the value is wrapped in an
    // array and the brackets are cut off again: [5] becomes 5.
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
}

// A catalogue reference {"id": n, "name": "..."} reads as one value.
bool isNamedId(const QJsonObject &object)
{
    for (auto it = object.constBegin(); it != object.constEnd(); ++it)
        if (it.key() != QLatin1String("id") && it.key() != QLatin1String("name"))
            return false;
    return object.contains(QStringLiteral("id"));
}

// Recurses until it reaches a scalar or a named id, which becomes one field. An empty object or
// array leaves no field at all.
void flatten(const QJsonValue &value, const QString &path, Fields *fields)
{
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        if (isNamedId(object)) {
            const QString name = object.value(QStringLiteral("name")).toString();
            // Id 98 with the name TEMPO reads as 98 (TEMPO); without a name only the id remains.
            QString text = scalarText(object.value(QStringLiteral("id")));
            if (!name.isEmpty())
                text += QStringLiteral(" (") + name + QLatin1Char(')');
            fields->insert(path, text);
            return;
        }
        for (auto it = object.constBegin(); it != object.constEnd(); ++it)
            flatten(it.value(), child(path, it.key()), fields);
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (int i = 0; i < array.size(); ++i)
            flatten(array.at(i), ConfigJson::indexedPath(path, i), fields);
    } else {
        fields->insert(path, scalarText(value));
    }
}

Fields fieldsOf(const ConfigRecord &record)
{
    // take() also removes the map from the root, so flatten() does not list it by array position
    // as well.
    QJsonObject root = QJsonDocument::fromJson(ConfigJson::toJson(record)).object();
    // The preset map by preset, so that one added entry does not shift the rest.
    const QJsonArray map = root.take(QStringLiteral("presetPageMap")).toArray();
    Fields fields;
    flatten(root, QString(), &fields);
    for (const QJsonValue &entry : map)
        fields.insert(
            ConfigJson::indexedPath(QStringLiteral("presetPageMap"),
                                    entry.toObject().value(QStringLiteral("preset")).toInt()),
            scalarText(entry.toObject().value(QStringLiteral("page"))));
    return fields;
}
} // namespace

QVector<ConfigCompare::Difference> ConfigCompare::differences(const ConfigRecord &first,
                                                              const ConfigRecord &second)
{
    QVector<Difference> found;
    const QByteArray a = first.image();
    const QByteArray b = second.image();
    if (a == b)
        return found;
    const Fields one = fieldsOf(first);
    const Fields two = fieldsOf(second);
    QStringList keys = one.keys() + two.keys();
    keys.removeDuplicates();
    for (const QString &key : qAsConst(keys)) {
        // value() gives an empty string for a missing key, so a field that only one record has
        // counts as a difference.
        const QString x = one.value(key);
        const QString y = two.value(key);
        if (x != y)
            found.append({key, x, y});
    }
    // Bytes the text form cannot tell apart (a value outside every limit,
    // such as a maximum acceleration that is not a number) by offset.
    if (found.isEmpty()) {
        // Relies on both images having the same length, as b is read at a's offsets. The quint8
        // cast makes a byte of 0xFF read 255 even where char is signed.
        for (int i = 0; i < a.size(); ++i)
            if (a.at(i) != b.at(i))
                found.append({QStringLiteral("byte %1").arg(i), QString::number(quint8(a.at(i))),
                              QString::number(quint8(b.at(i)))});
    }
    return found;
}

QMap<QString, QString> ConfigCompare::fields(const ConfigRecord &record)
{
    return fieldsOf(record);
}

QString ConfigCompare::describe(const Difference &difference)
{
    const QString none = QStringLiteral("(none)");
    return difference.field + QStringLiteral(": ")
        + (difference.first.isEmpty() ? none : difference.first) + QStringLiteral(" -> ")
        + (difference.second.isEmpty() ? none : difference.second);
}
