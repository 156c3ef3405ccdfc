// Unit Vexa.HTML.Storage: a non-visual component holding named markup texts that
// markup controls show instead of their own caption and switch between by links.
#pragma once

#include <memory>
#include <vector>

#include "System.Classes.h"
#include "Vexa.HTML.h"

namespace vexa {

class TVexaHTMLStorage;

// A client's registration with a storage: the storage calls Change on every edit.
// Freeing the link unregisters it.
class TVexaHTMLStorageChangeLink : public vcl::TObject {
public:
    TVexaHTMLStorageChangeLink() = default;
    ~TVexaHTMLStorageChangeLink() override;
    VCL_CLASS(TVexaHTMLStorageChangeLink, vcl::TObject)

    TVexaHTMLStorage* Sender() const { return FSender; }
    void SetSender(TVexaHTMLStorage* Value) { FSender = Value; }
    const vcl::TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(vcl::TNotifyEvent Value) { FOnChange = std::move(Value); }

    // Calls OnChange with the storage as Sender.
    virtual void Change();

private:
    TVexaHTMLStorage* FSender = nullptr;
    vcl::TNotifyEvent FOnChange;
};

// One named markup text.
class TVexaHTMLStorageItem : public vcl::TCollectionItem {
public:
    explicit TVexaHTMLStorageItem(vcl::TCollection* ACollection);
    ~TVexaHTMLStorageItem() override;
    VCL_CLASS(TVexaHTMLStorageItem, vcl::TCollectionItem)
    void Assign(vcl::TPersistent* Source) override;

    TVexaHTMLStrings* Lines() const { return FLines.get(); }
    void SetLines(vcl::TStrings* Value) { FLines->Assign(Value); }
    const vcl::String& Name() const { return FName; }
    void SetName(const vcl::String& Value);

    vcl::String GetDisplayName() const override;

private:
    friend class TVexaHTMLStorageItems;
    void LinesChanged(vcl::TObject* Sender);
    TVexaHTMLStorage* Storage() const;

    std::unique_ptr<TVexaHTMLStrings> FLines;
    vcl::String FName;
};

// The storage's collection of items.
class TVexaHTMLStorageItems : public vcl::TCollection {
public:
    // aOwner must be a TVexaHTMLStorage (EInvalidCast otherwise).
    explicit TVexaHTMLStorageItems(vcl::TPersistent* aOwner);
    VCL_CLASS(TVexaHTMLStorageItems, vcl::TCollection)

    TVexaHTMLStorageItem* Add();
    TVexaHTMLStorageItem* Items(int Index) const;
    void SetItems(int Index, TVexaHTMLStorageItem* Value);
    // Index of the first item named exactly Name (case-sensitive), -1 when none.
    int GetItemByName(const vcl::String& Name) const;
    TVexaHTMLStorage* StringContainer() const { return FOwner; }
    vcl::TPersistent* GetOwner() const override;

protected:
    void Update(vcl::TCollectionItem* Item) override;
    void Notify(vcl::TCollectionItem* Item, vcl::TCollectionNotification Action) override;

private:
    // Names a new item StorageItemN (smallest free N) when its name is empty or taken.
    void EnsureUniqueName(TVexaHTMLStorageItem* Item) const;
    bool IsNameUsed(const vcl::String& Name, const TVexaHTMLStorageItem* Except) const;

    TVexaHTMLStorage* FOwner;
};

class TVexaHTMLStorage : public vcl::TComponent {
public:
    explicit TVexaHTMLStorage(vcl::TComponent* aOwner);
    ~TVexaHTMLStorage() override;
    VCL_CLASS(TVexaHTMLStorage, vcl::TComponent)

    // The collection is made on first access.
    TVexaHTMLStorageItems* Items();
    void SetItems(TVexaHTMLStorageItems* Value);
    // 0 while the collection has never been made.
    int Count() const { return FItems ? FItems->Count() : 0; }

    // Tells every registered link, in registration order, then OnChange; nothing while
    // loading or being destroyed.
    virtual void Change();
    void RegisterChanges(TVexaHTMLStorageChangeLink* aValue);
    void UnRegisterChanges(TVexaHTMLStorageChangeLink* aValue);

    const vcl::TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(vcl::TNotifyEvent Value) { FOnChange = std::move(Value); }

    // Index of the first item named exactly Name, -1 when none.
    int GetNamedIndex(const vcl::String& Name) const;

private:
    std::unique_ptr<std::vector<TVexaHTMLStorageChangeLink*>> FClients;
    vcl::TNotifyEvent FOnChange;
    std::unique_ptr<TVexaHTMLStorageItems> FItems;
};

} // namespace vexa
