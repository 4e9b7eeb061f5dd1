#pragma once
// A hidden holder of one QML component: `Template { objectName: "row"; Item { ... } }`.
// clone() in Node.h builds new, independent trees from its declaration.
// `subject` names the child path of what a row is about ("name/Text"): the
// row's buttons tell a screen reader whom they act on ("踢出" + the name).
#include <QQmlComponent>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace ui {

class Template : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlComponent* component READ component WRITE setComponent NOTIFY componentChanged)
    Q_PROPERTY(QString subject READ subject WRITE setSubject NOTIFY subjectChanged)
    Q_CLASSINFO("DefaultProperty", "component")
public:
    explicit Template(QQuickItem* parent = nullptr);
    QQmlComponent* component() const { return mComponent; }
    void setComponent(QQmlComponent* component);
    QString subject() const { return mSubject; }
    void setSubject(const QString& subject);

    // New item from the declaration, parented (object and visual) to parent.
    QQuickItem* create(QQuickItem* parent) const;
    // Frees a clone that removes itself (e.g. at the end of its own
    // animation): hidden and detached at once, deleted from the event loop.
    // QML cannot destroy() an item created from C++.
    Q_INVOKABLE void release(QQuickItem* clone);

signals:
    void componentChanged();
    void subjectChanged();

private:
    QQmlComponent* mComponent = nullptr;
    QString mSubject;
};

} // namespace ui
