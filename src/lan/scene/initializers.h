#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/scene/component.h"

// Small parts of the templates of networked objects: each finds a resource by name when its object is created, and
// hands it to one neighbour on the same node, so that a template carries only names and every machine finds the art
// itself. An empty name, or one with nothing behind it, leaves the neighbour as the template set it.
namespace LAN {

/// The animator's controller.
class CNetworkPlayerInitialize_Animator : public engine::Component {
public:
    static void Describe(engine::Schema<CNetworkPlayerInitialize_Animator>& schema);
    std::string m_szResName;

private:
    void OnCreated() override;
};

/// The audio source's clip, which then starts to play.
class CNetworkPlayerInitialize_Audio : public engine::Component {
public:
    static void Describe(engine::Schema<CNetworkPlayerInitialize_Audio>& schema);
    std::string m_szResName;

private:
    void OnCreated() override;
};

/// The picture's sprite.
class CNetworkPlayerInitialize_Image : public engine::Component {
public:
    static void Describe(engine::Schema<CNetworkPlayerInitialize_Image>& schema);
    std::string m_szResName;

private:
    void OnCreated() override;
};

/// The icon of the shared place's operate point.
class CNetworkPlayerInitialize_OperatePointImage : public engine::Component {
public:
    static void Describe(engine::Schema<CNetworkPlayerInitialize_OperatePointImage>& schema);
    std::string m_szResName;

private:
    void OnCreated() override;
};

/// The small map's icon of the object.
class CNetworkPlayerInitialize_SmallmapElement : public engine::Component {
public:
    static void Describe(engine::Schema<CNetworkPlayerInitialize_SmallmapElement>& schema);
    std::string m_szResName;

private:
    void OnCreated() override;
};

/// The sprite renderer's sprite, and with `m_bSetSize` its drawn size.
class CNetworkPlayerInitialize_SpriteRenderer : public engine::Component {
public:
    static void Describe(engine::Schema<CNetworkPlayerInitialize_SpriteRenderer>& schema);
    std::string m_szResName;
    bool m_bSetSize = false;
    engine::Vec2 m_v2Size{0, 0};

private:
    void OnCreated() override;
};

/// The tracker's icon and arrow, each on its own.
class CNetworkPlayerInitialize_TrackPosition : public engine::Component {
public:
    static void Describe(engine::Schema<CNetworkPlayerInitialize_TrackPosition>& schema);
    std::string m_szResName_Icon;
    std::string m_szResName_Arrow;

private:
    void OnCreated() override;
};

}  // namespace LAN
