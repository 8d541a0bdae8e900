#pragma once
// The chain of site generators a rival asks for a new store's cell: random
// cells, filtered by buildability and price, filtered by which chains have
// stores around, ranked by the site score, and the cheapest of the good.
#include <cstdint>
#include <memory>
#include <vector>

#include "simulation/site_surveys.h"

class CityMap;
class Company;

struct SiteCell
{
    std::int16_t x = 0;
    std::int16_t y = 0;
};

// A chain of generators shares the innermost one's surveys: a chain lives
// for one search, while the map does not change.
class SiteGenerator
{
public:
    explicit SiteGenerator(const CityMap& map)
        : m_map(map), m_pOwnSurveys(std::make_unique<SiteSurveys>(map)), m_pSurveys(m_pOwnSurveys.get())
    {
    }
    // A generator that draws on inner's cells, on inner's map and surveys.
    explicit SiteGenerator(SiteGenerator& inner) : m_map(inner.m_map), m_pSurveys(inner.m_pSurveys) {}
    SiteGenerator(const SiteGenerator&) = delete;
    SiteGenerator& operator=(const SiteGenerator&) = delete;

    virtual bool getSite(SiteCell& out) = 0;
    const CityMap& getCityMap() const { return m_map; }
    SiteSurveys& getSurveys() const { return *m_pSurveys; }

protected:
    ~SiteGenerator() = default;

private:
    const CityMap& m_map;
    std::unique_ptr<SiteSurveys> m_pOwnSurveys;
    SiteSurveys* m_pSurveys;
};

// Any cell of the map.
class RandomSiteGenerator : public SiteGenerator
{
public:
    explicit RandomSiteGenerator(const CityMap& map) : SiteGenerator(map) {}
    bool getSite(SiteCell& out) override;

protected:
    ~RandomSiteGenerator() = default;
};

// The first of up to nTries random cells that is buildable and affordable.
class ValidSiteGenerator : public RandomSiteGenerator
{
public:
    ValidSiteGenerator(const Company& company, const CityMap& map, float fLandPrice, std::int32_t nTries)
        : RandomSiteGenerator(map), m_company(company), m_fLandPrice(fLandPrice), m_nTries(nTries)
    {
    }
    bool getSite(SiteCell& out) override;

protected:
    ~ValidSiteGenerator() = default;
    bool getValidSite(SiteCell& out) { return ValidSiteGenerator::getSite(out); }
    const Company& m_company;

private:
    float m_fLandPrice;
    std::int32_t m_nTries;
};

// Valid cells whose surroundings have the stores of every included
// company's chain, none of an excluded one and few of the own chain; the
// conditions loosen pass by pass.
class ListedSiteGenerator final : public ValidSiteGenerator
{
public:
    ListedSiteGenerator(const Company& company, const CityMap& map, float fLandPrice, std::int32_t nValidTries,
                        std::int32_t nRadius, std::vector<const Company*> include,
                        std::vector<const Company*> exclude, std::int32_t nTolerance, std::int32_t nTriesPerPass)
        : ValidSiteGenerator(company, map, fLandPrice, nValidTries), m_nRadius(nRadius), m_include(std::move(include)),
          m_exclude(std::move(exclude)), m_nTolerance(nTolerance), m_nTriesPerPass(nTriesPerPass)
    {
    }
    ~ListedSiteGenerator() = default;
    bool getSite(SiteCell& out) override;

private:
    bool passesCheck(SiteCell cell, const std::vector<const Company*>& include,
                     const std::vector<const Company*>& exclude, std::int32_t nTolerance) const;

    std::int32_t m_nRadius;
    std::vector<const Company*> m_include;
    std::vector<const Company*> m_exclude;
    std::int32_t m_nTolerance;
    std::int32_t m_nTriesPerPass;
};

// The highest-scored of nTries cells of the inner generator (first wins).
class BestSiteGenerator final : public SiteGenerator
{
public:
    BestSiteGenerator(SiteGenerator& inner, const Company& company, std::int32_t nRadius, std::int32_t nTries)
        : SiteGenerator(inner), m_inner(inner), m_company(company), m_nRadius(nRadius), m_nTries(nTries)
    {
    }
    ~BestSiteGenerator() = default;
    bool getSite(SiteCell& out) override;

private:
    SiteGenerator& m_inner;
    const Company& m_company;
    std::int32_t m_nRadius;
    std::int32_t m_nTries;
};

// The cheapest of nTries cells of the inner generator (first wins).
class CheapestSiteGenerator final : public SiteGenerator
{
public:
    CheapestSiteGenerator(SiteGenerator& inner, float fLandPrice, std::uint32_t nCompanyType, std::int32_t nTries)
        : SiteGenerator(inner), m_inner(inner), m_fLandPrice(fLandPrice), m_nCompanyType(nCompanyType),
          m_nTries(nTries)
    {
    }
    ~CheapestSiteGenerator() = default;
    bool getSite(SiteCell& out) override;

private:
    SiteGenerator& m_inner;
    float m_fLandPrice;
    std::uint32_t m_nCompanyType;
    std::int32_t m_nTries;
};
